// The command line fragment by fragment: one row per switch, screen size, bit depth, demo
// mode, savegame slot, game and skill, each with the exact text the engine receives,
// blanks included, and the argument list handed to the operating system. Every row starts
// from the same launch (DOOM II with no level, no skill, no screen size and no bit depth,
// "quarn.exe -iwad doom2.wad ") or from no game at all, and changes only what it names.

#include "core/command_line.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <functional>

namespace quarn {
namespace {

// DOOM II and nothing else: every later fragment comes from the row.
OptionValues doom2Alone()
{
    OptionValues v = OptionValues::initial();
    v[Option::Game].number = 2;
    v[Option::Level].number = -1;
    v[Option::Skill].number = -1;
    v[Option::Op13].number = 0;
    return v;
}

// No game: the text holds only the savegame and demo fragments.
OptionValues noGame()
{
    OptionValues v = OptionValues::initial();
    v[Option::Op13].number = 0;
    return v;
}

struct Row {
    const char* name;
    std::function<OptionValues()> start;
    std::function<void(OptionValues&)> change;
    const char* text;
    QStringList arguments;
};

void expectFragment(const Row& row)
{
    OptionValues v = row.start();
    row.change(v);
    const CommandLine line = BuildCommandLine(v, u'/');
    EXPECT_EQ(line.text, QString::fromUtf8(row.text)) << row.name;
    EXPECT_EQ(line.arguments, row.arguments) << row.name;
}

std::function<void(OptionValues&)> Tick(Option option)
{
    return [option](OptionValues& v) { v[option].number = 1; };
}

std::function<void(OptionValues&)> TickWithText(Option option, Option textBox, const char* text)
{
    return [=](OptionValues& v) {
        v[option].number = 1;
        v[textBox].text = QString::fromUtf8(text);
    };
}

TEST(CommandLineFragments, OneRowPerSwitch)
{
    const Row rows[] = {
        { "AVG", doom2Alone, Tick(Option::Avg), "quarn.exe -iwad doom2.wad  -avg ",
            { "quarn.exe", "-iwad", "doom2.wad", "-avg" } },
        { "NOMONSTERS", doom2Alone, Tick(Option::NoMonsters), "quarn.exe -iwad doom2.wad  -nomonsters ",
            { "quarn.exe", "-iwad", "doom2.wad", "-nomonsters" } },
        { "FASTMONSTERS", doom2Alone, Tick(Option::FastMonsters), "quarn.exe -iwad doom2.wad  -fastmonsters ",
            { "quarn.exe", "-iwad", "doom2.wad", "-fastmonsters" } },
        { "RESPAWN", doom2Alone, Tick(Option::Respawn), "quarn.exe -iwad doom2.wad  -respawn ",
            { "quarn.exe", "-iwad", "doom2.wad", "-respawn" } },
        { "TURBO", doom2Alone, TickWithText(Option::Turbo, Option::Txt6, "150"),
            "quarn.exe -iwad doom2.wad  -turbo 150", { "quarn.exe", "-iwad", "doom2.wad", "-turbo", "150" } },
        { "TIMER", doom2Alone, TickWithText(Option::Timer, Option::Txt5, "25"),
            "quarn.exe -iwad doom2.wad  -timer 25", { "quarn.exe", "-iwad", "doom2.wad", "-timer", "25" } },
        { "NOMMX", doom2Alone, Tick(Option::NoMmx), "quarn.exe -iwad doom2.wad  -nommx ",
            { "quarn.exe", "-iwad", "doom2.wad", "-nommx" } },
        { "NOMUS", doom2Alone, Tick(Option::NoMus), "quarn.exe -iwad doom2.wad  -nomusic ",
            { "quarn.exe", "-iwad", "doom2.wad", "-nomusic" } },
        { "NOSFX", doom2Alone, Tick(Option::NoSfx), "quarn.exe -iwad doom2.wad  -nosfx ",
            { "quarn.exe", "-iwad", "doom2.wad", "-nosfx" } },
        { "HEAPSIZE", doom2Alone, TickWithText(Option::Heapsize, Option::Txt3, "16"),
            "quarn.exe -iwad doom2.wad  -heapsize 16",
            { "quarn.exe", "-iwad", "doom2.wad", "-heapsize", "16" } },
        { "NOTRANS", doom2Alone, Tick(Option::NoTrans), "quarn.exe -iwad doom2.wad  -notrans ",
            { "quarn.exe", "-iwad", "doom2.wad", "-notrans" } },
        { "PWAD", doom2Alone,
            [](OptionValues& v) {
                v[Option::Pwad].number = 1;
                v[Option::PwadPath].text = "/wads";
                v[Option::PwadUse] = { 1, "map.wad" };
            },
            "quarn.exe -iwad doom2.wad -file /wads/map.wad",
            { "quarn.exe", "-iwad", "doom2.wad", "-file", "/wads/map.wad" } },
        { "DEH", doom2Alone,
            [](OptionValues& v) {
                v[Option::Deh].number = 1;
                v[Option::DehPath].text = "/patches";
                v[Option::DehUse] = { 0, "fix.deh" };
            },
            "quarn.exe -iwad doom2.wad  -deh /patches/fix.deh",
            { "quarn.exe", "-iwad", "doom2.wad", "-deh", "/patches/fix.deh" } },
        // Every switch at once: the order of the steps, PWAD and patch first.
        { "all of them", doom2Alone,
            [](OptionValues& v) {
                for (Option option : { Option::Avg, Option::NoMonsters, Option::FastMonsters, Option::Respawn,
                         Option::Turbo, Option::Timer, Option::NoMmx, Option::NoMus, Option::NoSfx,
                         Option::Heapsize, Option::NoTrans, Option::Pwad, Option::Deh })
                    v[option].number = 1;
                v[Option::PwadPath].text = "/w";
                v[Option::PwadUse] = { 0, "a.wad" };
                v[Option::DehPath].text = "/p";
                v[Option::DehUse] = { 0, "b.deh" };
            },
            "quarn.exe -iwad doom2.wad -file /w/a.wad -deh /p/b.deh -avg  -nomonsters  -fastmonsters  "
            "-respawn "
            " -turbo 100 -timer 20 -nommx  -nomusic  -nosfx  -heapsize 8 -notrans ",
            { "quarn.exe", "-iwad", "doom2.wad", "-file", "/w/a.wad", "-deh", "/p/b.deh", "-avg",
                "-nomonsters", "-fastmonsters", "-respawn", "-turbo", "100", "-timer", "20", "-nommx",
                "-nomusic", "-nosfx", "-heapsize", "8", "-notrans" } },
    };
    for (const Row& row : rows)
        expectFragment(row);
}

TEST(CommandLineFragments, OneRowPerScreenSize)
{
    const Row rows[] = {
        { "320 x 200", doom2Alone, Tick(Option::Op1), "quarn.exe -iwad doom2.wad  -width  320  -height  200 ",
            { "quarn.exe", "-iwad", "doom2.wad", "-width", "320", "-height", "200" } },
        { "320 x 240", doom2Alone, Tick(Option::Op2), "quarn.exe -iwad doom2.wad  -width  320  -height  240 ",
            { "quarn.exe", "-iwad", "doom2.wad", "-width", "320", "-height", "240" } },
        { "640 x 400", doom2Alone, Tick(Option::Op3), "quarn.exe -iwad doom2.wad  -width  640  -height  400 ",
            { "quarn.exe", "-iwad", "doom2.wad", "-width", "640", "-height", "400" } },
        { "640 x 480", doom2Alone, Tick(Option::Op4), "quarn.exe -iwad doom2.wad  -width  640  -height  480 ",
            { "quarn.exe", "-iwad", "doom2.wad", "-width", "640", "-height", "480" } },
        { "800 x 600", doom2Alone, Tick(Option::Op11),
            "quarn.exe -iwad doom2.wad  -width  800  -height  600 ",
            { "quarn.exe", "-iwad", "doom2.wad", "-width", "800", "-height", "600" } },
        { "1024 x 768", doom2Alone, Tick(Option::Op12),
            "quarn.exe -iwad doom2.wad  -width  1024  -height  768 ",
            { "quarn.exe", "-iwad", "doom2.wad", "-width", "1024", "-height", "768" } },
        { "Custom:", doom2Alone,
            [](OptionValues& v) {
                v[Option::Op5].number = 1;
                v[Option::Txt1].text = "1280";
                v[Option::Txt2].text = "720";
            },
            "quarn.exe -iwad doom2.wad  -width 1280 -height 720",
            { "quarn.exe", "-iwad", "doom2.wad", "-width", "1280", "-height", "720" } },
        // Two members selected (the window never does this): each in the order of the step.
        { "1024 x 768 and 320 x 240", doom2Alone,
            [](OptionValues& v) {
                v[Option::Op12].number = 1;
                v[Option::Op2].number = 1;
            },
            "quarn.exe -iwad doom2.wad  -width  320  -height  240  -width  1024  -height  768 ",
            { "quarn.exe", "-iwad", "doom2.wad", "-width", "320", "-height", "240", "-width", "1024",
                "-height", "768" } },
    };
    for (const Row& row : rows)
        expectFragment(row);
}

TEST(CommandLineFragments, OneRowPerBitDepth)
{
    const Row rows[] = {
        { "8 bit (default)", doom2Alone, Tick(Option::Op9), "quarn.exe -iwad doom2.wad  -bpp  8 ",
            { "quarn.exe", "-iwad", "doom2.wad", "-bpp", "8" } },
        { "16 bit", doom2Alone, Tick(Option::Op10), "quarn.exe -iwad doom2.wad  -bpp  16 ",
            { "quarn.exe", "-iwad", "doom2.wad", "-bpp", "16" } },
        { "24 bit", doom2Alone, Tick(Option::Op8), "quarn.exe -iwad doom2.wad  -bpp  24 ",
            { "quarn.exe", "-iwad", "doom2.wad", "-bpp", "24" } },
        { "32 bit", doom2Alone, Tick(Option::Op7), "quarn.exe -iwad doom2.wad  -bpp  32 ",
            { "quarn.exe", "-iwad", "doom2.wad", "-bpp", "32" } },
        { "Custom:", doom2Alone, TickWithText(Option::Op6, Option::Txt4, "15"),
            "quarn.exe -iwad doom2.wad  -bpp 15", { "quarn.exe", "-iwad", "doom2.wad", "-bpp", "15" } },
        { "32 bit and 16 bit", doom2Alone,
            [](OptionValues& v) {
                v[Option::Op7].number = 1;
                v[Option::Op10].number = 1;
            },
            "quarn.exe -iwad doom2.wad  -bpp  16  -bpp  32 ",
            { "quarn.exe", "-iwad", "doom2.wad", "-bpp", "16", "-bpp", "32" } },
    };
    for (const Row& row : rows)
        expectFragment(row);
}

// The demo modes need "Enable Demo Options"; the maximum size does not.
std::function<void(OptionValues&)> Demo(Option mode)
{
    return [mode](OptionValues& v) {
        v[Option::EnabDemo].number = 1;
        v[mode].number = 1;
        v[Option::Text8].text = "take1";
        v[Option::DemoPath].text = "/demos";
        v[Option::List3] = { 1, "run.lmp" };
    };
}

TEST(CommandLineFragments, OneRowPerDemoMode)
{
    const Row rows[] = {
        { "Record Demo:", noGame, Demo(Option::Op13), " -record take1 ", { "-record", "take1" } },
        { "Play Demo", noGame, Demo(Option::Op14), " -playdemo run.lmp ", { "-playdemo", "run.lmp" } },
        { "FastDemo", noGame, Demo(Option::Op15), " -fastdemo run.lmp ", { "-fastdemo", "run.lmp" } },
        { "TimeDemo", noGame, Demo(Option::Op16), " -timedemo run.lmp ", { "-timedemo", "run.lmp" } },
        { "Maximum Demo Size:", noGame, TickWithText(Option::MaxDemoSize, Option::MaxDemoParm, "256"),
            " -maxdemo 256 ", { "-maxdemo", "256" } },
        { "TimeDemo after a game, with a maximum size", doom2Alone,
            [](OptionValues& v) {
                Demo(Option::Op16)(v);
                v[Option::MaxDemoSize].number = 1;
                v[Option::MaxDemoParm].text = "64";
            },
            "quarn.exe -iwad doom2.wad  -timedemo run.lmp  -maxdemo 64 ",
            { "quarn.exe", "-iwad", "doom2.wad", "-timedemo", "run.lmp", "-maxdemo", "64" } },
        { "Record Demo: with the demo options off", noGame,
            [](OptionValues& v) {
                Demo(Option::Op13)(v);
                v[Option::EnabDemo].number = 0;
            },
            "", {} },
    };
    for (const Row& row : rows)
        expectFragment(row);
}

TEST(CommandLineFragments, OneRowPerSavegameSlot)
{
    const char* const texts[] = { " -loadgame  0 ", " -loadgame  1 ", " -loadgame  2 ", " -loadgame  3 ",
        " -loadgame  4 ", " -loadgame  5 ", " -loadgame  6 ", " -loadgame  7 " };
    const char* const entries[] = { "SaveGame 0", "SaveGame 1", "SaveGame 2", "SaveGame 3", "SaveGame 4",
        "SaveGame 5", "SaveGame 6", "SaveGame 7" };
    const char* const digits[] = { "0", "1", "2", "3", "4", "5", "6", "7" };
    for (int slot = 0; slot < 8; ++slot) {
        const Row row { entries[slot], noGame,
            [&](OptionValues& v) {
                v[Option::Savegame].number = 1;
                v[Option::SavegameSel] = { slot, entries[slot] };
            },
            texts[slot], { "-loadgame", digits[slot] } };
        expectFragment(row);
    }
    // The entry must read "SaveGame " and the digit of its own position, in that case.
    const Row refused[] = {
        { "lower case", noGame,
            [](OptionValues& v) {
                v[Option::Savegame].number = 1;
                v[Option::SavegameSel] = { 1, "savegame 1" };
            },
            "", {} },
        { "position 8", noGame,
            [](OptionValues& v) {
                v[Option::Savegame].number = 1;
                v[Option::SavegameSel] = { 8, "SaveGame 8" };
            },
            "", {} },
        { "switch off", noGame,
            [](OptionValues& v) {
                v[Option::SavegameSel] = { 1, "SaveGame 1" };
            },
            "", {} },
    };
    for (const Row& row : refused)
        expectFragment(row);
}

TEST(CommandLineFragments, OneRowPerGameAndSkill)
{
    const Row rows[] = {
        { "Ultimate DOOM", noGame, [](OptionValues& v) { v[Option::Game].number = 1; },
            "quarn.exe -iwad doom.wad ", { "quarn.exe", "-iwad", "doom.wad" } },
        { "DOOM II", noGame, [](OptionValues& v) { v[Option::Game].number = 2; },
            "quarn.exe -iwad doom2.wad ", { "quarn.exe", "-iwad", "doom2.wad" } },
        { "DOOM II - French Version", noGame, [](OptionValues& v) { v[Option::Game].number = 3; },
            "quarn.exe -iwad doom2f.wad ", { "quarn.exe", "-iwad", "doom2f.wad" } },
        { "Doom Shareware", noGame, [](OptionValues& v) { v[Option::Game].number = 4; },
            "quarn.exe -iwad doom1.wad ", { "quarn.exe", "-iwad", "doom1.wad" } },
        { "Final DOOM - Plutonia", noGame, [](OptionValues& v) { v[Option::Game].number = 5; },
            "quarn.exe -iwad plutonia.wad ", { "quarn.exe", "-iwad", "plutonia.wad" } },
        { "Final DOOM - TNT", noGame, [](OptionValues& v) { v[Option::Game].number = 6; },
            "quarn.exe -iwad tnt.wad ", { "quarn.exe", "-iwad", "tnt.wad" } },
        { "game 7", noGame, [](OptionValues& v) { v[Option::Game].number = 7; }, "", {} },
        { "I'm too young to die", doom2Alone, [](OptionValues& v) { v[Option::Skill].number = 0; },
            "quarn.exe -iwad doom2.wad  -skill  1 ", { "quarn.exe", "-iwad", "doom2.wad", "-skill", "1" } },
        { "Hey, not too rough", doom2Alone, [](OptionValues& v) { v[Option::Skill].number = 1; },
            "quarn.exe -iwad doom2.wad  -skill  2 ", { "quarn.exe", "-iwad", "doom2.wad", "-skill", "2" } },
        { "Hurt me plenty", doom2Alone, [](OptionValues& v) { v[Option::Skill].number = 2; },
            "quarn.exe -iwad doom2.wad  -skill  3 ", { "quarn.exe", "-iwad", "doom2.wad", "-skill", "3" } },
        { "Ultra-Violence", doom2Alone, [](OptionValues& v) { v[Option::Skill].number = 3; },
            "quarn.exe -iwad doom2.wad  -skill  4 ", { "quarn.exe", "-iwad", "doom2.wad", "-skill", "4" } },
        { "Nightmare", doom2Alone, [](OptionValues& v) { v[Option::Skill].number = 4; },
            "quarn.exe -iwad doom2.wad  -skill  5 ", { "quarn.exe", "-iwad", "doom2.wad", "-skill", "5" } },
        { "skill 5", doom2Alone, [](OptionValues& v) { v[Option::Skill].number = 5; },
            "quarn.exe -iwad doom2.wad ", { "quarn.exe", "-iwad", "doom2.wad" } },
        { "E1M1 of Ultimate DOOM", doom2Alone,
            [](OptionValues& v) {
                v[Option::Game].number = 1;
                v[Option::Level].number = 0;
            },
            "quarn.exe -iwad doom.wad  -warp  1 1 ",
            { "quarn.exe", "-iwad", "doom.wad", "-warp", "1", "1" } },
        { "E4M9 of Ultimate DOOM", doom2Alone,
            [](OptionValues& v) {
                v[Option::Game].number = 1;
                v[Option::Level].number = 35;
            },
            "quarn.exe -iwad doom.wad  -warp  4 9 ",
            { "quarn.exe", "-iwad", "doom.wad", "-warp", "4", "9" } },
        { "MAP01 of Plutonia", doom2Alone,
            [](OptionValues& v) {
                v[Option::Game].number = 5;
                v[Option::Level].number = 0;
            },
            "quarn.exe -iwad plutonia.wad  -warp  01 ",
            { "quarn.exe", "-iwad", "plutonia.wad", "-warp", "01" } },
        { "level 32 of DOOM II", doom2Alone, [](OptionValues& v) { v[Option::Level].number = 32; },
            "quarn.exe -iwad doom2.wad ", { "quarn.exe", "-iwad", "doom2.wad" } },
    };
    for (const Row& row : rows)
        expectFragment(row);
}

} // namespace
} // namespace quarn
