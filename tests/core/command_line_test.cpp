// The command line, fragment by fragment and case by case: one row per switch, screen size,
// bit depth, demo mode, savegame slot, game, skill and level, and per case of the rules
// between them, each with the exact text the engine receives, blanks included, and the
// argument list handed to the operating system. Each row starts from no game at all, from
// DOOM II alone ("quarn.exe -iwad doom2.wad ") or from the typical launch, and sets only
// what it names.

#include "core/command_line.h"

#include "support/qt_print.h"
#include "support/row_name.h"
#include "support/worked_example.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

using namespace Qt::StringLiterals;

namespace quarn {
namespace {

// The anchor for the table below: the text, its length and the argument list are all spelled out
// here by hand, whereas most rows of the table derive their expected arguments from their expected
// text.
TEST(CommandLine, WorkedExample)
{
    // Separator and blank handling are left to their defaults. Neither can show in the result,
    // because the typical launch passes no folder or file path.
    const CommandLine line = BuildCommandLine(test::workedExample());
    // Each section brings its own blank before and after, so two meet between sections: "doom2.wad
    // " followed by " -fastmonsters " leaves two blanks in a row. The pairs inside "-width  640"
    // belong to the section itself.
    EXPECT_EQ(line.text,
        u"quarn.exe -iwad doom2.wad  -fastmonsters  -width  640  -height  480  -bpp  8  -warp  07  -skill  "
        "4 "_s);
    // The length by sections: 26 for the program and game, 15 for -fastmonsters, 13 and 14 for
    // width and height, 9 for -bpp, 11 for -warp and 11 for -skill, which makes 99. A lost or
    // added blank changes it even where the eye would miss it in the literal.
    EXPECT_EQ(line.text.size(), 99);
    // Fourteen entries with the program's name first. The doubled blanks of the text leave no
    // empty entries here, and every value stands apart from its switch.
    EXPECT_EQ(line.arguments,
        QStringList({ u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-fastmonsters"_s, u"-width"_s, u"640"_s,
            u"-height"_s, u"480"_s, u"-bpp"_s, u"8"_s, u"-warp"_s, u"07"_s, u"-skill"_s, u"4"_s }));
}

// Where a row starts. NoGame: no game, level, skill, screen size or bit depth, and no demo
// mode; Doom2Alone: the same with DOOM II; WorkedExample: the typical launch.
enum class From { NoGame, Doom2Alone, WorkedExample };

// Returns a fresh set of values each time, so a row can change its copy without touching the next
// row's start.
OptionValues valuesFrom(From from)
{
    if (from == From::WorkedExample)
        return test::workedExample();
    // The texts that come with the initial values matter to the rows: AllOfThem types nothing for
    // turbo, timer or heap size, yet expects 100, 20 and 8. Changing those defaults changes that
    // row's result.
    OptionValues v = OptionValues::initial();
    // Op13 is the record mode. With it cleared, a row that turns on only EnabDemo expects an empty
    // text, and a row that picks Op14 gets -playdemo without a -record beside it.
    v[Option::Op13].number = 0;
    if (from == From::Doom2Alone) {
        // Game numbers count from 1 in the rows: 1 gives doom.wad, 2 doom2.wad, and so on to 6 for
        // tnt.wad. Both -1 and 7 give an empty text, without even the program's name.
        v[Option::Game].number = 2;
        // Zero would not do for "none": level 0 is the first map and gives -warp 01, or 1 1 with
        // game 1.
        v[Option::Level].number = -1;
        // Skill 0 is likewise a real choice, giving -skill 1, so -1 stands for no skill.
        v[Option::Skill].number = -1;
    }
    return v;
}

// One option changed: its number, its text, or both.
struct Set {
    // The same option may appear in several changes of one row; they are applied in order and the
    // last one wins.
    Option option;
    // Empty means "leave the number as the starting values have it", which differs from 0:
    // value(Op4, 0) has to switch off a screen size that the typical launch selects.
    std::optional<int> number;
    // Empty means "keep the starting text", while an empty string replaces it.
    // TurboWithAnEmptyText depends on this: typed(Txt6, "") yields "-turbo " with nothing after
    // it, where no change at all would keep the text already there.
    std::optional<QString> text;
};
// Only 1 counts as on. The greyed state, 2, adds nothing, as the rows for FastMonsters and
// Savegame with that number check.
Set on(Option option) { return { option, 1, std::nullopt }; }
// For numbers other than 1: 0 for off, 2 for greyed, -1 for no choice, and positions in a list.
// Skills and levels count from 0, so value(Skill, 3) expects -skill 4. With game 1 a level splits
// into episodes of nine maps: 35 is 3 * 9 + 8, hence -warp 4 9, and 9 is the first map of the
// second episode, 2 1.
Set value(Option option, int number) { return { option, number, std::nullopt }; }
// Leaves the number alone, so a switch that owns a text must be turned on as well: on(Turbo) goes
// with typed(Txt6, ...). Several rows also use it on PwadUse, DehUse or List3, where the file name
// expected in the result is the entry's text.
Set typed(Option option, const QString& text) { return { option, std::nullopt, text }; }
// A list's position with the text of its entry.
Set picked(Option option, int position, const QString& entry) { return { option, position, entry }; }

// The rows fill this aggregate by position, so the order of the fields is part of the table. A row
// may stop after text and take the defaults; one that needs its own separator or blank handling
// must first give arguments, if only as std::nullopt.
struct Row {
    // Points at a string literal in each row, so it stays valid for the whole run and needs no
    // copy.
    const char* name;
    // The start decides what else shows in the text: rows from WorkedExample must also expect its
    // screen size, depth, level and skill, or switch them off.
    From from;
    // Applied front to back over the starting values. RecordDemoWithTheDemoOptionsOff uses the
    // order: it turns EnabDemo on, fills in the demo fields, then sets EnabDemo back to 0 and
    // expects nothing.
    std::vector<Set> changes;
    // Compared character by character. Sections that end in a typed text or a path have no closing
    // blank, so "-turbo 150" followed by " -timer 20" has a single blank between them. The -file
    // section has no blank in front either and leans on the one after the game's file name.
    QString text;
    // nullopt: each word of text is one argument, as it is wherever no value holds a blank.
    std::optional<QStringList> arguments = std::nullopt;
    // The rows name folders the Unix way, so they join with its separator everywhere.
    QChar separator = u'/';
    BlankFileValues blanks = kBlankFileValues;

    // GoogleTest finds this through the argument's type and prints the row's name in its messages;
    // without it, it would fall back to dumping the bytes of the struct.
    friend void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }
};

// Holds no state of its own; it only ties the row type to the tests that are instantiated from
// kRows.
class CommandLineFragments : public ::testing::TestWithParam<Row> { };

// Runs once for each row and checks the text and the arguments of a single BuildCommandLine call,
// so the two are known to come from the same values.
TEST_P(CommandLineFragments, Builds)
{
    const Row& row = GetParam();
    OptionValues v = valuesFrom(row.from);
    // The order matters when a row names an option twice, since a later change overwrites an
    // earlier one.
    for (const Set& set : row.changes) {
        // Tests whether a number was given, not whether it is nonzero; a given 0 must still be
        // written.
        if (set.number)
            v[set.option].number = *set.number;
        // Independent of the number, so picked() writes both halves of an entry. The savegame rows
        // need both: position 3 with the text "SaveGame 4" adds nothing.
        if (set.text)
            v[set.option].text = *set.text;
    }
    // The separator is passed explicitly, so rows with Unix folders and rows with backslashes
    // expect the same text on every system.
    const CommandLine line = BuildCommandLine(v, row.separator, row.blanks);
    // EXPECT rather than ASSERT, so that a wrong text does not hide what happened to the argument
    // list.
    EXPECT_EQ(line.text, row.text);
    // Skipping empty parts swallows the doubled blanks and also fixes a rule: an empty value
    // yields no argument. " -record  " with an empty name expects just "-record", and an empty
    // text expects an empty list. "-warp  1 1" splits into three, so episode and map are separate
    // arguments. Rows whose values hold a blank must list their arguments, or this split would cut
    // the values apart.
    EXPECT_EQ(line.arguments, row.arguments.value_or(row.text.split(u' ', Qt::SkipEmptyParts)));
}

// What the typical launch adds after its switches. It starts with one blank, so it follows
// "doom2.wad " with two and "-turbo 150" with one. Rows that use it set FastMonsters to 0 or 2,
// since that switch would come before it. It must stay above kRows, because the objects at this
// level are initialized from top to bottom.
const QString kExampleTail = u" -width  640  -height  480  -bpp  8  -warp  07  -skill  4 "_s;

using enum From;
using enum Option;
// A list entry of 23 dashes that names no savegame. Placed at position 3, a valid slot, it shows
// that the position alone is not enough to get a -loadgame.
const QString kDash23(23, u'-');

// clang-format off
const Row kRows[] = {
    // Each switch, with its text where it has one.
    { "Avg", Doom2Alone, { on(Avg) }, u"quarn.exe -iwad doom2.wad  -avg "_s },
    { "NoMonsters", Doom2Alone, { on(NoMonsters) }, u"quarn.exe -iwad doom2.wad  -nomonsters "_s },
    { "FastMonsters", Doom2Alone, { on(FastMonsters) }, u"quarn.exe -iwad doom2.wad  -fastmonsters "_s },
    { "Respawn", Doom2Alone, { on(Respawn) }, u"quarn.exe -iwad doom2.wad  -respawn "_s },
    { "Turbo", Doom2Alone, { on(Turbo), typed(Txt6, u"150"_s) }, u"quarn.exe -iwad doom2.wad  -turbo 150"_s },
    { "Timer", Doom2Alone, { on(Timer), typed(Txt5, u"25"_s) }, u"quarn.exe -iwad doom2.wad  -timer 25"_s },
    { "NoMmx", Doom2Alone, { on(NoMmx) }, u"quarn.exe -iwad doom2.wad  -nommx "_s },
    { "NoMusic", Doom2Alone, { on(NoMus) }, u"quarn.exe -iwad doom2.wad  -nomusic "_s },
    { "NoSfx", Doom2Alone, { on(NoSfx) }, u"quarn.exe -iwad doom2.wad  -nosfx "_s },
    { "Heapsize", Doom2Alone, { on(Heapsize), typed(Txt3, u"16"_s) }, u"quarn.exe -iwad doom2.wad  -heapsize 16"_s },
    { "NoTrans", Doom2Alone, { on(NoTrans) }, u"quarn.exe -iwad doom2.wad  -notrans "_s },
    { "Pwad", Doom2Alone, { on(Pwad), typed(PwadPath, u"/wads"_s), picked(PwadUse, 1, u"map.wad"_s) }, u"quarn.exe -iwad doom2.wad -file /wads/map.wad"_s },
    { "Patch", Doom2Alone, { on(Deh), typed(DehPath, u"/patches"_s), picked(DehUse, 0, u"fix.deh"_s) }, u"quarn.exe -iwad doom2.wad  -deh /patches/fix.deh"_s },
    // Every switch at once: the order of the steps, PWAD and patch first.
    { "AllOfThem", Doom2Alone, { on(Avg), on(NoMonsters), on(FastMonsters), on(Respawn), on(Turbo), on(Timer), on(NoMmx), on(NoMus), on(NoSfx), on(Heapsize), on(NoTrans), on(Pwad), on(Deh), typed(PwadPath, u"/w"_s), picked(PwadUse, 0, u"a.wad"_s), typed(DehPath, u"/p"_s), picked(DehUse, 0, u"b.deh"_s) }, u"quarn.exe -iwad doom2.wad -file /w/a.wad -deh /p/b.deh -avg  -nomonsters  -fastmonsters  -respawn  -turbo 100 -timer 20 -nommx  -nomusic  -nosfx  -heapsize 8 -notrans "_s },
    { "GreyedSwitchAddsNothing", WorkedExample, { value(FastMonsters, 2) }, u"quarn.exe -iwad doom2.wad "_s + kExampleTail },
    { "TurboWithAnEmptyText", WorkedExample, { value(FastMonsters, 0), on(Turbo), typed(Txt6, u""_s) }, u"quarn.exe -iwad doom2.wad  -turbo "_s + kExampleTail },
    { "Turbo150ThenTimerTheNextSwitchSuppliesTheBlank", WorkedExample, { value(FastMonsters, 0), on(Turbo), typed(Txt6, u"150"_s), on(Timer), typed(Txt5, u"20"_s) }, u"quarn.exe -iwad doom2.wad  -turbo 150 -timer 20"_s + kExampleTail },
    { "PatchWithoutPWAD", WorkedExample, { value(FastMonsters, 0), on(Deh), typed(DehPath, u"/pat"_s), picked(DehUse, 0, u"X.DEH"_s) }, u"quarn.exe -iwad doom2.wad  -deh /pat/X.DEH"_s + kExampleTail },
    { "PWADFromADriveRootGetsASecondSeparator", WorkedExample, { value(FastMonsters, 0), on(Pwad), typed(PwadPath, u"/"_s), picked(PwadUse, 0, u"MYMAP.WAD"_s) }, u"quarn.exe -iwad doom2.wad -file //MYMAP.WAD"_s + kExampleTail },

    // Each screen size, and two members selected, which the window never does: each in the
    // order of the step.
    { "Size320x200", Doom2Alone, { on(Op1) }, u"quarn.exe -iwad doom2.wad  -width  320  -height  200 "_s },
    { "Size320x240", Doom2Alone, { on(Op2) }, u"quarn.exe -iwad doom2.wad  -width  320  -height  240 "_s },
    { "Size640x400", Doom2Alone, { on(Op3) }, u"quarn.exe -iwad doom2.wad  -width  640  -height  400 "_s },
    { "Size640x480", Doom2Alone, { on(Op4) }, u"quarn.exe -iwad doom2.wad  -width  640  -height  480 "_s },
    { "Size800x600", Doom2Alone, { on(Op11) }, u"quarn.exe -iwad doom2.wad  -width  800  -height  600 "_s },
    { "Size1024x768", Doom2Alone, { on(Op12) }, u"quarn.exe -iwad doom2.wad  -width  1024  -height  768 "_s },
    { "CustomSize", Doom2Alone, { on(Op5), typed(Txt1, u"1280"_s), typed(Txt2, u"720"_s) }, u"quarn.exe -iwad doom2.wad  -width 1280 -height 720"_s },
    { "Size1024x768And320x240", Doom2Alone, { on(Op12), on(Op2) }, u"quarn.exe -iwad doom2.wad  -width  320  -height  240  -width  1024  -height  768 "_s },

    // Each bit depth.
    { "Depth8Default", Doom2Alone, { on(Op9) }, u"quarn.exe -iwad doom2.wad  -bpp  8 "_s },
    { "Depth16", Doom2Alone, { on(Op10) }, u"quarn.exe -iwad doom2.wad  -bpp  16 "_s },
    { "Depth24", Doom2Alone, { on(Op8) }, u"quarn.exe -iwad doom2.wad  -bpp  24 "_s },
    { "Depth32", Doom2Alone, { on(Op7) }, u"quarn.exe -iwad doom2.wad  -bpp  32 "_s },
    { "CustomDepth", Doom2Alone, { on(Op6), typed(Txt4, u"15"_s) }, u"quarn.exe -iwad doom2.wad  -bpp 15"_s },
    { "Depth32And16", Doom2Alone, { on(Op7), on(Op10) }, u"quarn.exe -iwad doom2.wad  -bpp  16  -bpp  32 "_s },
    { "CustomScreenSizeAndDepthTakeTheTextsBare", WorkedExample, { value(FastMonsters, 0), value(Op4, 0), on(Op5), value(Op9, 0), on(Op6), typed(Txt4, u"15"_s) }, u"quarn.exe -iwad doom2.wad  -width 640 -height 480 -bpp 15 -warp  07  -skill  4 "_s },

    // The demo modes need "Enable Demo Options"; the maximum size does not.
    { "RecordDemo", NoGame, { on(EnabDemo), on(Op13), typed(Text8, u"take1"_s), typed(DemoPath, u"/demos"_s), picked(List3, 1, u"run.lmp"_s) }, u" -record take1 "_s },
    { "PlayDemo", NoGame, { on(EnabDemo), on(Op14), typed(Text8, u"take1"_s), typed(DemoPath, u"/demos"_s), picked(List3, 1, u"run.lmp"_s) }, u" -playdemo run.lmp "_s },
    { "FastDemo", NoGame, { on(EnabDemo), on(Op15), typed(Text8, u"take1"_s), typed(DemoPath, u"/demos"_s), picked(List3, 1, u"run.lmp"_s) }, u" -fastdemo run.lmp "_s },
    { "TimeDemo", NoGame, { on(EnabDemo), on(Op16), typed(Text8, u"take1"_s), typed(DemoPath, u"/demos"_s), picked(List3, 1, u"run.lmp"_s) }, u" -timedemo run.lmp "_s },
    { "MaximumDemoSize", NoGame, { on(MaxDemoSize), typed(MaxDemoParm, u"256"_s) }, u" -maxdemo 256 "_s },
    { "TimeDemoAfterAGameWithAMaximumSize", Doom2Alone, { on(EnabDemo), on(Op16), typed(Text8, u"take1"_s), typed(DemoPath, u"/demos"_s), picked(List3, 1, u"run.lmp"_s), on(MaxDemoSize), typed(MaxDemoParm, u"64"_s) }, u"quarn.exe -iwad doom2.wad  -timedemo run.lmp  -maxdemo 64 "_s },
    { "RecordDemoWithTheDemoOptionsOff", NoGame, { on(EnabDemo), on(Op13), typed(Text8, u"take1"_s), typed(DemoPath, u"/demos"_s), picked(List3, 1, u"run.lmp"_s), value(EnabDemo, 0) }, u""_s },
    { "RecordWithAnEmptyNameLeavesTwoTrailingBlanks", NoGame, { on(EnabDemo), on(Op13) }, u" -record  "_s },
    { "PlayDemoPassesTheFileNameWithoutItsFolder", NoGame, { on(EnabDemo), on(Op14), typed(DemoPath, u"/demos"_s), picked(List3, 0, u"run.lmp"_s) }, u" -playdemo run.lmp "_s },
    { "DemoModeWithoutDemoOptionsAddsNothing", NoGame, { on(Op16) }, u""_s },
    { "DemoOptionsWithNoModeAddNothing", NoGame, { on(EnabDemo) }, u""_s },
    { "MaximumDemoSizeWithoutDemoOptions", NoGame, { on(MaxDemoSize), typed(MaxDemoParm, u"128"_s) }, u" -maxdemo 128 "_s },

    // One row per slot, and the entries the slot list never holds: the entry must read
    // "SaveGame " and the digit of its own position, in that case.
    { "Slot0", NoGame, { on(Savegame), picked(SavegameSel, 0, u"SaveGame 0"_s) }, u" -loadgame  0 "_s },
    { "Slot1", NoGame, { on(Savegame), picked(SavegameSel, 1, u"SaveGame 1"_s) }, u" -loadgame  1 "_s },
    { "SavegameAloneWithoutAGame", NoGame, { on(Savegame), picked(SavegameSel, 2, u"SaveGame 2"_s) }, u" -loadgame  2 "_s },
    { "Slot3", NoGame, { on(Savegame), picked(SavegameSel, 3, u"SaveGame 3"_s) }, u" -loadgame  3 "_s },
    { "Slot4", NoGame, { on(Savegame), picked(SavegameSel, 4, u"SaveGame 4"_s) }, u" -loadgame  4 "_s },
    { "Slot5", NoGame, { on(Savegame), picked(SavegameSel, 5, u"SaveGame 5"_s) }, u" -loadgame  5 "_s },
    { "Slot6", NoGame, { on(Savegame), picked(SavegameSel, 6, u"SaveGame 6"_s) }, u" -loadgame  6 "_s },
    { "Slot7", NoGame, { on(Savegame), picked(SavegameSel, 7, u"SaveGame 7"_s) }, u" -loadgame  7 "_s },
    { "LowerCaseEntry", NoGame, { on(Savegame), picked(SavegameSel, 1, u"savegame 1"_s) }, u""_s },
    { "Position8", NoGame, { on(Savegame), picked(SavegameSel, 8, u"SaveGame 8"_s) }, u""_s },
    { "SwitchOff", NoGame, { picked(SavegameSel, 1, u"SaveGame 1"_s) }, u""_s },
    { "SlotEntryThatIsNotItsSavegameAddsNothing", NoGame, { on(Savegame), picked(SavegameSel, 3, kDash23) }, u""_s },
    { "SlotEntryNamingAnotherSlotAddsNothing", NoGame, { on(Savegame), picked(SavegameSel, 3, u"SaveGame 4"_s) }, u""_s },
    { "GreyedSavegameSwitchAddsNothing", NoGame, { value(Savegame, 2), picked(SavegameSel, 0, u"SaveGame 0"_s) }, u""_s },

    // Each game, skill and level.
    { "NoGameGivesTheEmptyText", NoGame, {}, u""_s },
    { "GameMinus1GivesTheEmptyText", NoGame, { value(Game, -1) }, u""_s },
    { "UltimateDoom", NoGame, { value(Game, 1) }, u"quarn.exe -iwad doom.wad "_s },
    { "Doom2", NoGame, { value(Game, 2) }, u"quarn.exe -iwad doom2.wad "_s },
    { "Doom2French", NoGame, { value(Game, 3) }, u"quarn.exe -iwad doom2f.wad "_s },
    { "DoomShareware", NoGame, { value(Game, 4) }, u"quarn.exe -iwad doom1.wad "_s },
    { "Plutonia", NoGame, { value(Game, 5) }, u"quarn.exe -iwad plutonia.wad "_s },
    { "Tnt", NoGame, { value(Game, 6) }, u"quarn.exe -iwad tnt.wad "_s },
    { "Game7", NoGame, { value(Game, 7) }, u""_s },
    { "ImTooYoungToDie", Doom2Alone, { value(Skill, 0) }, u"quarn.exe -iwad doom2.wad  -skill  1 "_s },
    { "HeyNotTooRough", Doom2Alone, { value(Skill, 1) }, u"quarn.exe -iwad doom2.wad  -skill  2 "_s },
    { "HurtMePlenty", Doom2Alone, { value(Skill, 2) }, u"quarn.exe -iwad doom2.wad  -skill  3 "_s },
    { "UltraViolence", Doom2Alone, { value(Skill, 3) }, u"quarn.exe -iwad doom2.wad  -skill  4 "_s },
    { "Nightmare", Doom2Alone, { value(Skill, 4) }, u"quarn.exe -iwad doom2.wad  -skill  5 "_s },
    { "Skill5", Doom2Alone, { value(Skill, 5) }, u"quarn.exe -iwad doom2.wad "_s },
    { "E1M1OfUltimateDoom", Doom2Alone, { value(Game, 1), value(Level, 0) }, u"quarn.exe -iwad doom.wad  -warp  1 1 "_s },
    { "E4M9OfUltimateDoom", Doom2Alone, { value(Game, 1), value(Level, 35) }, u"quarn.exe -iwad doom.wad  -warp  4 9 "_s },
    { "Map01OfPlutonia", Doom2Alone, { value(Game, 5), value(Level, 0) }, u"quarn.exe -iwad plutonia.wad  -warp  01 "_s },
    { "Level32OfDoom2", Doom2Alone, { value(Level, 32) }, u"quarn.exe -iwad doom2.wad "_s },
    { "Level1AndSkill1AddNoWarpAndNoSkill", WorkedExample, { value(FastMonsters, 0), value(Level, -1), value(Skill, -1) }, u"quarn.exe -iwad doom2.wad  -width  640  -height  480  -bpp  8 "_s },
    { "LevelBeyondTheSharewareEpisodeAddsNoWarp", WorkedExample, { value(FastMonsters, 0), value(Game, 4), value(Level, 9) }, u"quarn.exe -iwad doom1.wad  -width  640  -height  480  -bpp  8  -skill  4 "_s },
    { "UltimateDoomEpisodeWarp", WorkedExample, { value(FastMonsters, 0), value(Game, 1), value(Level, 9), value(Op4, 0), value(Op9, 0) }, u"quarn.exe -iwad doom.wad  -warp  2 1  -skill  4 "_s },
    { "PlaceholderGameStillGetsItsFullSection", NoGame, { value(Game, 6), value(Level, 31) }, u"quarn.exe -iwad tnt.wad  -warp  32 "_s },

    // File values where the system's programs split one text themselves: a path that holds a
    // blank goes in double quotes by the C runtime's rules, so that it arrives as one
    // argument; texts the user typed go in as typed; the argument list is the same whatever
    // the text does.
    { "PwadPathWithABlank", Doom2Alone, { on(Pwad), typed(PwadPath, u"C:\\My Wads"_s), typed(PwadUse, u"map.wad"_s) }, u"quarn.exe -iwad doom2.wad -file \"C:\\My Wads\\map.wad\""_s, QStringList { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-file"_s, u"C:\\My Wads\\map.wad"_s }, u'\\', BlankFileValues::Quoted },
    { "PwadPathWithoutABlankStaysBare", Doom2Alone, { on(Pwad), typed(PwadPath, u"C:\\Wads"_s), typed(PwadUse, u"map.wad"_s) }, u"quarn.exe -iwad doom2.wad -file C:\\Wads\\map.wad"_s, std::nullopt, u'\\', BlankFileValues::Quoted },
    { "BlankInTheFileNameOnly", Doom2Alone, { on(Pwad), typed(PwadPath, u"C:\\Wads"_s), typed(PwadUse, QStringLiteral(u"K\u00e4rte eins.wad")) }, QStringLiteral(u"quarn.exe -iwad doom2.wad -file \"C:\\Wads\\K\u00e4rte eins.wad\""), QStringList { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-file"_s, QStringLiteral(u"C:\\Wads\\K\u00e4rte eins.wad") }, u'\\', BlankFileValues::Quoted },
    { "PatchPathWithABlank", Doom2Alone, { on(Deh), typed(DehPath, u"C:\\Patches"_s), typed(DehUse, u"my fix.deh"_s) }, u"quarn.exe -iwad doom2.wad  -deh \"C:\\Patches\\my fix.deh\""_s, QStringList { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-deh"_s, u"C:\\Patches\\my fix.deh"_s }, u'\\', BlankFileValues::Quoted },
    { "DemoToPlayWithABlank", Doom2Alone, { on(EnabDemo), on(Op14), typed(DemoPath, u"C:\\Demos"_s), typed(List3, u"my run.lmp"_s) }, u"quarn.exe -iwad doom2.wad  -playdemo \"my run.lmp\" "_s, QStringList { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-playdemo"_s, u"my run.lmp"_s }, u'\\', BlankFileValues::Quoted },
    { "TypedDemoNameAsTyped", Doom2Alone, { on(EnabDemo), on(Op13), typed(Text8, u"my run"_s) }, u"quarn.exe -iwad doom2.wad  -record my run "_s, QStringList { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-record"_s, u"my run"_s }, u'\\', BlankFileValues::Quoted },
    { "TypedTurboTextAsTyped", Doom2Alone, { on(Turbo), typed(Txt6, u"1 50"_s) }, u"quarn.exe -iwad doom2.wad  -turbo 1 50"_s, QStringList { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-turbo"_s, u"1 50"_s }, u'\\', BlankFileValues::Quoted },
    { "BackslashesBeforeTheClosingQuoteDoubled", Doom2Alone, { on(Pwad), typed(PwadPath, u"C:\\wads dir\\"_s), typed(PwadUse, u""_s) }, u"quarn.exe -iwad doom2.wad -file \"C:\\wads dir\\\\\\\\\""_s, QStringList { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-file"_s, u"C:\\wads dir\\\\"_s }, u'\\', BlankFileValues::Quoted },
    { "QuoteInAValueEscaped", Doom2Alone, { on(Pwad), typed(PwadPath, u"C:\\a\\"_s), typed(PwadUse, u"b \"c\".wad"_s) }, u"quarn.exe -iwad doom2.wad -file \"C:\\a\\\\b \\\"c\\\".wad\""_s, QStringList { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-file"_s, u"C:\\a\\\\b \"c\".wad"_s }, u'\\', BlankFileValues::Quoted },
    { "AsTheyAreWhereArgumentsTravelOneByOne", Doom2Alone, { on(Pwad), typed(PwadPath, u"/home/ann/My Wads"_s), typed(PwadUse, u"map.wad"_s) }, u"quarn.exe -iwad doom2.wad -file /home/ann/My Wads/map.wad"_s, QStringList { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-file"_s, u"/home/ann/My Wads/map.wad"_s }, u'/', BlankFileValues::AsTheyAre },
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineFragments, ::testing::ValuesIn(kRows), test::rowName<Row>);

// Joins the same file name to three folders, giving the separator explicitly each time, so the
// outcome does not depend on the system the test runs on.
TEST(CommandLine, SeparatorIsThePlatformsOrTheGivenOne)

{
    // The typical launch has FastMonsters on, which gives the checks below a known switch right
    // after the path and so pins down where the path ends.
    OptionValues v = test::workedExample();
    // The folder and file name set next are used only with this switch on.
    v[Option::Pwad].number = 1;
    v[Option::PwadPath].text = u"C:\\WADS"_s;
    // Replaces position and text together; this file name stays in place for all three folders.
    v[Option::PwadUse] = { 0, u"MYMAP.WAD"_s };
    const CommandLine windows = BuildCommandLine(v, u'\\');
    // Only the beginning is compared, up to the first screen size switch. The single blank before
    // -fastmonsters is that switch's own, as the path ends bare.
    EXPECT_TRUE(windows.text.startsWith(
        u"quarn.exe -iwad doom2.wad -file C:\\WADS\\MYMAP.WAD -fastmonsters  -width"_s))
        << windows.text.toStdString();
    // A drive root already ends in a backslash, and the separator is added all the same.
    v[Option::PwadPath].text = u"C:\\"_s;
    // The literal's four backslashes are two in the text: the one that ends the folder and the one
    // added in joining.
    EXPECT_TRUE(BuildCommandLine(v, u'\\').text.contains(u"-file C:\\\\MYMAP.WAD -fastmonsters"_s));
    v[Option::PwadPath].text = u"/wads"_s;
    // On a list, contains compares whole entries, so this passes only if the joined path is an
    // argument by itself and not part of a longer one.
    EXPECT_TRUE(BuildCommandLine(v, u'/').arguments.contains(u"/wads/MYMAP.WAD"_s));
}

// Values the user controls stay whole arguments, whatever blanks or shell characters
// they hold, while the text keeps them exactly as typed.
TEST(CommandLine, UserValuesStayOneArgumentEach)
{
    // Between them the folders hold blanks, both kinds of quotes, a command substitution, a
    // semicolon, a name that begins with a dash and a letter outside ASCII.
    const QString folders[] = { u"/home/u/my wads"_s, u"/tmp/it's \"here\""_s, u"/tmp/$(touch pwned)"_s,
        u"/tmp/a;rm -rf b"_s, u"/tmp/-rf"_s, u"/tmp/Über Ordner"_s };
    for (const QString& folder : folders) {
        // Built anew for each folder, so nothing carries over from the round before.
        OptionValues v = test::workedExample();
        v[Option::Pwad].number = 1;
        v[Option::PwadPath].text = folder;
        v[Option::PwadUse] = { 0, u"my map.wad"_s };
        v[Option::Deh].number = 1;
        // The patch shares the PWAD's folder, so each awkward name passes through both path
        // sections in one round.
        v[Option::DehPath].text = folder;
        v[Option::DehUse] = { 0, u"fix; it.deh"_s };
        v[Option::Turbo].number = 1;
        // A typed value that contains the name of a real switch. NoMonsters itself is not turned
        // on, so a separate -nomonsters argument could come only from splitting this text.
        v[Option::Txt6].text = u"150 -nomonsters"_s;
        // Without this switch the record mode below adds nothing, and the demo name would go
        // unchecked.
        v[Option::EnabDemo].number = 1;
        v[Option::Op13].number = 1;
        v[Option::Text8] = { 0, u"my demo"_s };
        // AsTheyAre is given explicitly because the last check expects the folders unquoted in the
        // text; with Quoted, a path with a blank would gain double quotes there.
        const CommandLine line = BuildCommandLine(v, u'/', BlankFileValues::AsTheyAre);
        const QStringList& args = line.arguments;
        const qsizetype file = args.indexOf(u"-file"_s);
        // indexOf gives -1 for a missing switch, and the next line would then look at entry 0, the
        // program's name. Stopping here reports the real cause; it also ends the test for the
        // remaining folders.
        ASSERT_GE(file, 0);
        // value() returns an empty string past the end of the list, so a switch without its
        // argument fails the comparison instead of reading out of range.
        EXPECT_EQ(args.value(file + 1), folder + u"/my map.wad"_s);
        // Needs no check of its own for a missing -deh: -1 + 1 is 0, and the program's name there
        // does not equal the path, so the comparison fails anyway. The two checks after it work
        // the same way.
        EXPECT_EQ(args.value(args.indexOf(u"-deh"_s) + 1), folder + u"/fix; it.deh"_s);
        EXPECT_EQ(args.value(args.indexOf(u"-turbo"_s) + 1), u"150 -nomonsters"_s);
        EXPECT_EQ(args.value(args.indexOf(u"-record"_s) + 1), u"my demo"_s);
        // Looks for an entry that equals the switch exactly; "150 -nomonsters" as one entry does
        // not count.
        EXPECT_FALSE(args.contains(u"-nomonsters"_s));
        // The text, unlike the list, has no mark where a value begins or ends: the folder appears
        // as it was given, and one blank separates the file name from -deh.
        EXPECT_TRUE(line.text.contains(u"-file "_s + folder + u"/my map.wad -deh "_s));
    }
}

} // namespace
} // namespace quarn
