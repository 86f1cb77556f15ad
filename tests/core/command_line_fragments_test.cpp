// The command line fragment by fragment: one row per switch, screen size, bit depth, demo
// mode, savegame slot, game and skill, each with the exact text the engine receives,
// blanks included, and the argument list handed to the operating system. Every row starts
// from the same launch (DOOM II with no level, no skill, no screen size and no bit depth,
// "quarn.exe -iwad doom2.wad ") or from no game at all, and changes only what it names.

#include "core/command_line.h"

#include "support/qt_print.h"
#include "support/row_name.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace quarn {
namespace {

using test::rowName;

// DOOM II and nothing else: every later fragment comes from the row.
OptionValues doom2Alone()
{
    // The numbers below overwrite whatever initial() chose: 2 is DOOM II, and -1 for level and
    // skill is no choice, so neither a -warp nor a -skill fragment appears.
    OptionValues v = OptionValues::initial();
    v[Option::Game].number = 2;
    v[Option::Level].number = -1;
    v[Option::Skill].number = -1;
    // Op13 is the record mode of the demo rows; clearing it leaves the choice of a mode to the
    // row.
    v[Option::Op13].number = 0;
    return v;
}

// No game: the text holds only the savegame and demo fragments.
OptionValues noGame()
{
    // Game, level and skill stay as initial() sets them. The rows built on this start count on
    // those values giving no fragment: UltimateDoom below sets the game alone and expects neither
    // -warp nor -skill.
    OptionValues v = OptionValues::initial();
    v[Option::Op13].number = 0;
    return v;
}

// start is a function and not a value, so each test gets fresh option values and no row sees
// another's changes. text and arguments describe the same launch twice: blanks count in the first
// and appear nowhere in the second.
struct Row {
    const char* name;
    std::function<OptionValues()> start;
    std::function<void(OptionValues&)> change;
    QString text;
    QStringList arguments;

    // GoogleTest finds this by argument-dependent lookup and prints the row's name when a test
    // fails; without it the row would be shown as raw bytes.
    friend void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }
};

// The option is captured by value, as the returned function runs long after this call, when the
// test body applies the row.
std::function<void(OptionValues&)> Tick(Option option)
{
    return [option](OptionValues& v) { v[option].number = 1; };
}

// A switch and its value are two options: option is ticked and the text goes into textBox.
// Capturing by copy matters for text, which refers to a temporary that is gone when the row is
// applied.
std::function<void(OptionValues&)> TickWithText(Option option, Option textBox, const QString& text)
{
    return [=](OptionValues& v) {
        v[option].number = 1;
        v[textBox].text = text;
    };
}

class CommandLineFragments : public ::testing::TestWithParam<Row> { };

TEST_P(CommandLineFragments, Builds)
{
    const Row& row = GetParam();
    OptionValues v = row.start();
    row.change(v);
    // The separator is passed in, so the expected paths hold a '/' on every platform.
    const CommandLine line = BuildCommandLine(v, u'/');
    // EXPECT and not ASSERT, so that a wrong text does not hide the result for the argument list.
    EXPECT_EQ(line.text, row.text);
    EXPECT_EQ(line.arguments, row.arguments);
}

// The blanks follow a pattern. The launch ends in a blank and a plain switch brings one on each
// side, so two stand before -avg and one after it. A switch with a value brings a blank in front
// but none behind the value, so the Turbo text ends in 150. The comparison is exact, so these
// blanks must not be evened out.
const Row kSwitches[] = {
    { "Avg", doom2Alone, Tick(Option::Avg), u"quarn.exe -iwad doom2.wad  -avg "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-avg"_s } },
    { "NoMonsters", doom2Alone, Tick(Option::NoMonsters), u"quarn.exe -iwad doom2.wad  -nomonsters "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-nomonsters"_s } },
    { "FastMonsters", doom2Alone, Tick(Option::FastMonsters), u"quarn.exe -iwad doom2.wad  -fastmonsters "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-fastmonsters"_s } },
    { "Respawn", doom2Alone, Tick(Option::Respawn), u"quarn.exe -iwad doom2.wad  -respawn "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-respawn"_s } },
    { "Turbo", doom2Alone, TickWithText(Option::Turbo, Option::Txt6, u"150"_s),
        u"quarn.exe -iwad doom2.wad  -turbo 150"_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-turbo"_s, u"150"_s } },
    { "Timer", doom2Alone, TickWithText(Option::Timer, Option::Txt5, u"25"_s),
        u"quarn.exe -iwad doom2.wad  -timer 25"_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-timer"_s, u"25"_s } },
    { "NoMmx", doom2Alone, Tick(Option::NoMmx), u"quarn.exe -iwad doom2.wad  -nommx "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-nommx"_s } },
    { "NoMusic", doom2Alone, Tick(Option::NoMus), u"quarn.exe -iwad doom2.wad  -nomusic "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-nomusic"_s } },
    { "NoSfx", doom2Alone, Tick(Option::NoSfx), u"quarn.exe -iwad doom2.wad  -nosfx "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-nosfx"_s } },
    { "Heapsize", doom2Alone, TickWithText(Option::Heapsize, Option::Txt3, u"16"_s),
        u"quarn.exe -iwad doom2.wad  -heapsize 16"_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-heapsize"_s, u"16"_s } },
    { "NoTrans", doom2Alone, Tick(Option::NoTrans), u"quarn.exe -iwad doom2.wad  -notrans "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-notrans"_s } },
    { "Pwad", doom2Alone,
        [](OptionValues& v) {
            // Three options work together: the tick, the folder and the chosen entry. /wads, the
            // separator and map.wad make /wads/map.wad. Unlike the other switches of this table,
            // -file brings no blank of its own, so only one stands before it.
            v[Option::Pwad].number = 1;
            v[Option::PwadPath].text = u"/wads"_s;
            v[Option::PwadUse] = { 1, u"map.wad"_s };
        },
        u"quarn.exe -iwad doom2.wad -file /wads/map.wad"_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-file"_s, u"/wads/map.wad"_s } },
    { "Patch", doom2Alone,
        [](OptionValues& v) {
            v[Option::Deh].number = 1;
            v[Option::DehPath].text = u"/patches"_s;
            // Number 0 counts as a choice and not as an empty selection: the patch is still
            // expected.
            v[Option::DehUse] = { 0, u"fix.deh"_s };
        },
        u"quarn.exe -iwad doom2.wad  -deh /patches/fix.deh"_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-deh"_s, u"/patches/fix.deh"_s } },
    // Every switch at once: the order of the steps, PWAD and patch first.
    { "AllOfThem", doom2Alone,
        [](OptionValues& v) {
            // The ticks are not set in the order of the expected text, where -file and -deh lead
            // although they are ticked last. Turbo, timer and heap size get no text from this row:
            // 100, 20 and 8 are what initial() leaves in their text boxes.
            for (Option option : { Option::Avg, Option::NoMonsters, Option::FastMonsters, Option::Respawn,
                     Option::Turbo, Option::Timer, Option::NoMmx, Option::NoMus, Option::NoSfx,
                     Option::Heapsize, Option::NoTrans, Option::Pwad, Option::Deh })
                v[option].number = 1;
            v[Option::PwadPath].text = u"/w"_s;
            v[Option::PwadUse] = { 0, u"a.wad"_s };
            v[Option::DehPath].text = u"/p"_s;
            v[Option::DehUse] = { 0, u"b.deh"_s };
        },
        u"quarn.exe -iwad doom2.wad -file /w/a.wad -deh /p/b.deh -avg  -nomonsters  -fastmonsters  "
        "-respawn "
        " -turbo 100 -timer 20 -nommx  -nomusic  -nosfx  -heapsize 8 -notrans "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-file"_s, u"/w/a.wad"_s, u"-deh"_s, u"/p/b.deh"_s,
            u"-avg"_s, u"-nomonsters"_s, u"-fastmonsters"_s, u"-respawn"_s, u"-turbo"_s, u"100"_s,
            u"-timer"_s, u"20"_s, u"-nommx"_s, u"-nomusic"_s, u"-nosfx"_s, u"-heapsize"_s, u"8"_s,
            u"-notrans"_s } },
};

INSTANTIATE_TEST_SUITE_P(Switch, CommandLineFragments, ::testing::ValuesIn(kSwitches), rowName<Row>);

// The option numbers have a gap: Op1 to Op4 are the four smallest sizes, Op11 and Op12 the two
// largest fixed ones, and Op5 takes its size from text boxes. A fixed size has two blanks before
// each number and a blank at the end; the custom one has single blanks and none at the end.
const Row kScreenSizes[] = {
    { "Size320x200", doom2Alone, Tick(Option::Op1),
        u"quarn.exe -iwad doom2.wad  -width  320  -height  200 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-width"_s, u"320"_s, u"-height"_s, u"200"_s } },
    { "Size320x240", doom2Alone, Tick(Option::Op2),
        u"quarn.exe -iwad doom2.wad  -width  320  -height  240 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-width"_s, u"320"_s, u"-height"_s, u"240"_s } },
    { "Size640x400", doom2Alone, Tick(Option::Op3),
        u"quarn.exe -iwad doom2.wad  -width  640  -height  400 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-width"_s, u"640"_s, u"-height"_s, u"400"_s } },
    { "Size640x480", doom2Alone, Tick(Option::Op4),
        u"quarn.exe -iwad doom2.wad  -width  640  -height  480 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-width"_s, u"640"_s, u"-height"_s, u"480"_s } },
    { "Size800x600", doom2Alone, Tick(Option::Op11),
        u"quarn.exe -iwad doom2.wad  -width  800  -height  600 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-width"_s, u"800"_s, u"-height"_s, u"600"_s } },
    { "Size1024x768", doom2Alone, Tick(Option::Op12),
        u"quarn.exe -iwad doom2.wad  -width  1024  -height  768 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-width"_s, u"1024"_s, u"-height"_s, u"768"_s } },
    { "CustomSize", doom2Alone,
        [](OptionValues& v) {
            v[Option::Op5].number = 1;
            // Txt1 is the width and Txt2 the height; as the two numbers differ, swapping them
            // would fail the row.
            v[Option::Txt1].text = u"1280"_s;
            v[Option::Txt2].text = u"720"_s;
        },
        u"quarn.exe -iwad doom2.wad  -width 1280 -height 720"_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-width"_s, u"1280"_s, u"-height"_s, u"720"_s } },
    // Two members selected (the window never does this): each in the order of the step.
    { "Size1024x768And320x240", doom2Alone,
        [](OptionValues& v) {
            // Op12 is set before Op2, yet 320x240 is expected first: the order comes from
            // BuildCommandLine and not from the assignments, and neither size cancels the other.
            v[Option::Op12].number = 1;
            v[Option::Op2].number = 1;
        },
        u"quarn.exe -iwad doom2.wad  -width  320  -height  240  -width  1024  -height  768 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-width"_s, u"320"_s, u"-height"_s, u"240"_s,
            u"-width"_s, u"1024"_s, u"-height"_s, u"768"_s } },
};

INSTANTIATE_TEST_SUITE_P(ScreenSize, CommandLineFragments, ::testing::ValuesIn(kScreenSizes), rowName<Row>);

// The option numbers run out of step with the depths: Op9 is 8 bits, Op10 is 16, Op8 is 24 and Op7
// is 32, while Op6 takes the depth typed into Txt4. The 15 of the custom row is none of the fixed
// depths, so no fixed fragment can pass for it.
const Row kBitDepths[] = {
    { "Depth8Default", doom2Alone, Tick(Option::Op9), u"quarn.exe -iwad doom2.wad  -bpp  8 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-bpp"_s, u"8"_s } },
    { "Depth16", doom2Alone, Tick(Option::Op10), u"quarn.exe -iwad doom2.wad  -bpp  16 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-bpp"_s, u"16"_s } },
    { "Depth24", doom2Alone, Tick(Option::Op8), u"quarn.exe -iwad doom2.wad  -bpp  24 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-bpp"_s, u"24"_s } },
    { "Depth32", doom2Alone, Tick(Option::Op7), u"quarn.exe -iwad doom2.wad  -bpp  32 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-bpp"_s, u"32"_s } },
    { "CustomDepth", doom2Alone, TickWithText(Option::Op6, Option::Txt4, u"15"_s),
        u"quarn.exe -iwad doom2.wad  -bpp 15"_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-bpp"_s, u"15"_s } },
    { "Depth32And16", doom2Alone,
        [](OptionValues& v) {
            // 32 is ticked first and 16 second, but the text holds 16 before 32, and both
            // fragments stay.
            v[Option::Op7].number = 1;
            v[Option::Op10].number = 1;
        },
        u"quarn.exe -iwad doom2.wad  -bpp  16  -bpp  32 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-bpp"_s, u"16"_s, u"-bpp"_s, u"32"_s } },
};

INSTANTIATE_TEST_SUITE_P(BitDepth, CommandLineFragments, ::testing::ValuesIn(kBitDepths), rowName<Row>);

// The demo modes need "Enable Demo Options"; the maximum size does not.
std::function<void(OptionValues&)> Demo(Option mode)
{
    // Each mode gets the same full set of inputs: a name to record under, a folder and a demo to
    // play. A row thus also proves that its mode picks the right one: -record takes take1, the
    // three others take run.lmp.
    return [mode](OptionValues& v) {
        v[Option::EnabDemo].number = 1;
        v[mode].number = 1;
        v[Option::Text8].text = u"take1"_s;
        // The folder appears in none of the expected texts: a demo is passed by its bare name,
        // unlike a PWAD or a patch, which has its folder in front.
        v[Option::DemoPath].text = u"/demos"_s;
        v[Option::List3] = { 1, u"run.lmp"_s };
    };
}

// With no game, the text starts at the demo fragment and the list at its switch: quarn.exe comes
// in together with the game, so it is absent too.
const Row kDemoModes[] = {
    { "RecordDemo", noGame, Demo(Option::Op13), u" -record take1 "_s, { u"-record"_s, u"take1"_s } },
    { "PlayDemo", noGame, Demo(Option::Op14), u" -playdemo run.lmp "_s, { u"-playdemo"_s, u"run.lmp"_s } },
    { "FastDemo", noGame, Demo(Option::Op15), u" -fastdemo run.lmp "_s, { u"-fastdemo"_s, u"run.lmp"_s } },
    { "TimeDemo", noGame, Demo(Option::Op16), u" -timedemo run.lmp "_s, { u"-timedemo"_s, u"run.lmp"_s } },
    { "MaximumDemoSize", noGame, TickWithText(Option::MaxDemoSize, Option::MaxDemoParm, u"256"_s),
        u" -maxdemo 256 "_s, { u"-maxdemo"_s, u"256"_s } },
    { "TimeDemoAfterAGameWithAMaximumSize", doom2Alone,
        [](OptionValues& v) {
            // Demo returns a function, which is called on v at once; the row then adds the size.
            // Both fragments bring a blank on each side, so two stand between run.lmp and
            // -maxdemo.
            Demo(Option::Op16)(v);
            v[Option::MaxDemoSize].number = 1;
            v[Option::MaxDemoParm].text = u"64"_s;
        },
        u"quarn.exe -iwad doom2.wad  -timedemo run.lmp  -maxdemo 64 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-timedemo"_s, u"run.lmp"_s, u"-maxdemo"_s,
            u"64"_s } },
    { "RecordDemoWithTheDemoOptionsOff", noGame,
        [](OptionValues& v) {
            Demo(Option::Op13)(v);
            // This must follow the call above, which sets EnabDemo to 1. The mode and the name
            // stay set, so the empty result is owed to this switch alone.
            v[Option::EnabDemo].number = 0;
        },
        u""_s, {} },
};

INSTANTIATE_TEST_SUITE_P(DemoMode, CommandLineFragments, ::testing::ValuesIn(kDemoModes), rowName<Row>);

// One row per slot, and the entries the slot list never holds: the entry must read
// "SaveGame " and the digit of its own position, in that case.
const Row kSavegameSlots[] = {
    { "Slot0", noGame,
        [](OptionValues& v) {
            // The switch must be on, and the number and the text of the chosen entry must agree.
            // Here both say 0, which gives -loadgame with two blanks and a 0 in the text, and a
            // bare 0 in the list. The next seven rows differ from this one in the digit alone.
            v[Option::Savegame].number = 1;
            v[Option::SavegameSel] = { 0, u"SaveGame 0"_s };
        },
        u" -loadgame  0 "_s, { u"-loadgame"_s, u"0"_s } },
    { "Slot1", noGame,
        [](OptionValues& v) {
            v[Option::Savegame].number = 1;
            v[Option::SavegameSel] = { 1, u"SaveGame 1"_s };
        },
        u" -loadgame  1 "_s, { u"-loadgame"_s, u"1"_s } },
    { "Slot2", noGame,
        [](OptionValues& v) {
            v[Option::Savegame].number = 1;
            v[Option::SavegameSel] = { 2, u"SaveGame 2"_s };
        },
        u" -loadgame  2 "_s, { u"-loadgame"_s, u"2"_s } },
    { "Slot3", noGame,
        [](OptionValues& v) {
            v[Option::Savegame].number = 1;
            v[Option::SavegameSel] = { 3, u"SaveGame 3"_s };
        },
        u" -loadgame  3 "_s, { u"-loadgame"_s, u"3"_s } },
    { "Slot4", noGame,
        [](OptionValues& v) {
            v[Option::Savegame].number = 1;
            v[Option::SavegameSel] = { 4, u"SaveGame 4"_s };
        },
        u" -loadgame  4 "_s, { u"-loadgame"_s, u"4"_s } },
    { "Slot5", noGame,
        [](OptionValues& v) {
            v[Option::Savegame].number = 1;
            v[Option::SavegameSel] = { 5, u"SaveGame 5"_s };
        },
        u" -loadgame  5 "_s, { u"-loadgame"_s, u"5"_s } },
    { "Slot6", noGame,
        [](OptionValues& v) {
            v[Option::Savegame].number = 1;
            v[Option::SavegameSel] = { 6, u"SaveGame 6"_s };
        },
        u" -loadgame  6 "_s, { u"-loadgame"_s, u"6"_s } },
    { "Slot7", noGame,
        [](OptionValues& v) {
            // The last of the eight slots; Position8 below tests the first number past it.
            v[Option::Savegame].number = 1;
            v[Option::SavegameSel] = { 7, u"SaveGame 7"_s };
        },
        u" -loadgame  7 "_s, { u"-loadgame"_s, u"7"_s } },
    { "LowerCaseEntry", noGame,
        [](OptionValues& v) {
            // Switch and number are as in Slot1, so the lower-case letters alone must keep the
            // fragment out.
            v[Option::Savegame].number = 1;
            v[Option::SavegameSel] = { 1, u"savegame 1"_s };
        },
        u""_s, {} },
    { "Position8", noGame,
        [](OptionValues& v) {
            v[Option::Savegame].number = 1;
            // The text agrees with its position, so only the range is tested: positions end at 7.
            v[Option::SavegameSel] = { 8, u"SaveGame 8"_s };
        },
        u""_s, {} },
    { "SwitchOff", noGame,
        [](OptionValues& v) {
            // The entry is the one Slot1 accepts. The switch stays as initial() leaves it, and the
            // row counts on that being off.
            v[Option::SavegameSel] = { 1, u"SaveGame 1"_s };
        },
        u""_s, {} },
};
INSTANTIATE_TEST_SUITE_P(
    SavegameSlot, CommandLineFragments, ::testing::ValuesIn(kSavegameSlots), rowName<Row>);

// Game numbers 1 to 6 stand for one IWAD file each; 7 is past the end and gives nothing at all,
// not even quarn.exe. Skill numbers count from 0 while -skill counts from 1, so 0 becomes 1 and 4
// becomes 5. Skill 5 is out of range: it drops the fragment but keeps the launch.
const Row kGamesAndSkills[] = {
    { "UltimateDoom", noGame, [](OptionValues& v) { v[Option::Game].number = 1; },
        u"quarn.exe -iwad doom.wad "_s, { u"quarn.exe"_s, u"-iwad"_s, u"doom.wad"_s } },
    { "Doom2", noGame, [](OptionValues& v) { v[Option::Game].number = 2; }, u"quarn.exe -iwad doom2.wad "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s } },
    { "Doom2French", noGame, [](OptionValues& v) { v[Option::Game].number = 3; },
        u"quarn.exe -iwad doom2f.wad "_s, { u"quarn.exe"_s, u"-iwad"_s, u"doom2f.wad"_s } },
    { "DoomShareware", noGame, [](OptionValues& v) { v[Option::Game].number = 4; },
        u"quarn.exe -iwad doom1.wad "_s, { u"quarn.exe"_s, u"-iwad"_s, u"doom1.wad"_s } },
    { "Plutonia", noGame, [](OptionValues& v) { v[Option::Game].number = 5; },
        u"quarn.exe -iwad plutonia.wad "_s, { u"quarn.exe"_s, u"-iwad"_s, u"plutonia.wad"_s } },
    { "Tnt", noGame, [](OptionValues& v) { v[Option::Game].number = 6; }, u"quarn.exe -iwad tnt.wad "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"tnt.wad"_s } },
    { "Game7", noGame, [](OptionValues& v) { v[Option::Game].number = 7; }, u""_s, {} },
    { "ImTooYoungToDie", doom2Alone, [](OptionValues& v) { v[Option::Skill].number = 0; },
        u"quarn.exe -iwad doom2.wad  -skill  1 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-skill"_s, u"1"_s } },
    { "HeyNotTooRough", doom2Alone, [](OptionValues& v) { v[Option::Skill].number = 1; },
        u"quarn.exe -iwad doom2.wad  -skill  2 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-skill"_s, u"2"_s } },
    { "HurtMePlenty", doom2Alone, [](OptionValues& v) { v[Option::Skill].number = 2; },
        u"quarn.exe -iwad doom2.wad  -skill  3 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-skill"_s, u"3"_s } },
    { "UltraViolence", doom2Alone, [](OptionValues& v) { v[Option::Skill].number = 3; },
        u"quarn.exe -iwad doom2.wad  -skill  4 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-skill"_s, u"4"_s } },
    { "Nightmare", doom2Alone, [](OptionValues& v) { v[Option::Skill].number = 4; },
        u"quarn.exe -iwad doom2.wad  -skill  5 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-skill"_s, u"5"_s } },
    { "Skill5", doom2Alone, [](OptionValues& v) { v[Option::Skill].number = 5; },
        u"quarn.exe -iwad doom2.wad "_s, { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s } },
    { "E1M1OfUltimateDoom", doom2Alone,
        [](OptionValues& v) {
            // The game of doom2Alone is replaced while its skill of -1 stays, so -warp is the only
            // addition. Level 0 is episode 1, mission 1, and the two digits are separate
            // arguments.
            v[Option::Game].number = 1;
            v[Option::Level].number = 0;
        },
        u"quarn.exe -iwad doom.wad  -warp  1 1 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom.wad"_s, u"-warp"_s, u"1"_s, u"1"_s } },
    { "E4M9OfUltimateDoom", doom2Alone,
        [](OptionValues& v) {
            v[Option::Game].number = 1;
            // With nine levels to an episode, 35 / 9 = 3 gives episode 4, and the remainder 8
            // gives mission 9.
            v[Option::Level].number = 35;
        },
        u"quarn.exe -iwad doom.wad  -warp  4 9 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom.wad"_s, u"-warp"_s, u"4"_s, u"9"_s } },
    { "Map01OfPlutonia", doom2Alone,
        [](OptionValues& v) {
            // Plutonia has no episodes, so -warp takes one map number, the level plus one in two
            // digits: 0 becomes 01. Level32OfDoom2 below tests the far end: 32 would be map 33, so
            // no -warp is expected.
            v[Option::Game].number = 5;
            v[Option::Level].number = 0;
        },
        u"quarn.exe -iwad plutonia.wad  -warp  01 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"plutonia.wad"_s, u"-warp"_s, u"01"_s } },
    { "Level32OfDoom2", doom2Alone, [](OptionValues& v) { v[Option::Level].number = 32; },
        u"quarn.exe -iwad doom2.wad "_s, { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s } },
};

// ValuesIn takes every row of the array, so a new row needs no change here.
INSTANTIATE_TEST_SUITE_P(
    GameAndSkill, CommandLineFragments, ::testing::ValuesIn(kGamesAndSkills), rowName<Row>);

} // namespace
} // namespace quarn
