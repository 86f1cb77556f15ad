/*
 * Builds command lines from sets of option values and compares the text, blank for blank, and the
 * argument list. The table in Fragments starts from nothingChosen() or from the worked example and
 * changes a few options, which isolates the piece an option adds. Pieces bring their own blanks,
 * so double and trailing blanks in the expected texts are part of the result, while the argument
 * list has none of this padding. Two further tests cover the join of folder and file, and user
 * texts with characters a shell would act on.
 */
#include "core/command_line.h"

#include "support/qt_print.h"
#include "support/worked_example.h"

#include <gtest/gtest.h>

#include <functional>

namespace quarn {
namespace {

// No game is set here, which leaves the whole game section out of the text, but savegame and demo
// pieces can still be added.
OptionValues nothingChosen()
{
    OptionValues v = OptionValues::initial();
    // With Op13 at 0 and demo options on, no mode is chosen and nothing is added; at 1 the same
    // options would give -record.
    v[Option::Op13].number = 0;
    return v;
}

TEST(CommandLine, WorkedExample)
{
    const CommandLine line = BuildCommandLine(test::workedExample());
    // Double blanks arise where one piece ends in a blank and the next begins with one, or where a
    // switch and its value both bring one.
    EXPECT_EQ(line.text,
        "quarn.exe -iwad doom2.wad  -fastmonsters  -width  640  -height  480  -bpp  8  -warp  07  -skill  "
        "4 ");
    // 26 characters up to and including the blank after doom2.wad, then 15, 13, 14, 9, 11 and 11
    // for -fastmonsters, -width, -height, -bpp, -warp and -skill with their blanks.
    EXPECT_EQ(line.text.size(), 99);
    EXPECT_EQ(line.arguments,
        QStringList({ "quarn.exe", "-iwad", "doom2.wad", "-fastmonsters", "-width", "640", "-height", "480",
            "-bpp", "8", "-warp", "07", "-skill", "4" }));
}

struct Case {
    const char* name;
    std::function<OptionValues()> start;
    std::function<void(OptionValues&)> change;
    QString text;
    QStringList arguments;
};

void none(OptionValues&) { }

// What the worked example adds once fast monsters are off. It starts with a blank, so after
// "doom2.wad " there are two, and after a piece without a trailing blank just one.
const QString kExampleTail = " -width  640  -height  480  -bpp  8  -warp  07  -skill  4 ";
const QStringList kExampleTailArgs { "-width", "640", "-height", "480", "-bpp", "8", "-warp", "07", "-skill",
    "4" };

TEST(CommandLine, Fragments)
{
    const Case cases[] = {
        { "no game gives the empty text", nothingChosen, none, "", {} },
        { "game -1 gives the empty text", nothingChosen, [](OptionValues& v) { v[Option::Game].number = -1; },
            "", {} },
        { "savegame alone without a game", nothingChosen,
            [](OptionValues& v) {
                v[Option::Savegame].number = 1;
                // Number and text must agree for -loadgame to appear: 2 goes with "SaveGame 2".
                // The next two cases break this with a row of dashes and with the name of another
                // slot.
                v[Option::SavegameSel] = { 2, "SaveGame 2" };
            },
            " -loadgame  2 ", { "-loadgame", "2" } },
        { "slot entry that is not its savegame adds nothing", nothingChosen,
            [](OptionValues& v) {
                v[Option::Savegame].number = 1;
                v[Option::SavegameSel] = { 3, QString(23, u'-') };
            },
            "", {} },
        { "slot entry naming another slot adds nothing", nothingChosen,
            [](OptionValues& v) {
                v[Option::Savegame].number = 1;
                // Slot 3 against a text for slot 4: the mismatch drops the piece, so neither slot
                // is loaded.
                v[Option::SavegameSel] = { 3, "SaveGame 4" };
            },
            "", {} },
        { "greyed savegame switch adds nothing", nothingChosen,
            [](OptionValues& v) {
                // 2 is the greyed state. Number and text of the slot agree, so the switch alone
                // causes the empty result.
                v[Option::Savegame].number = 2;
                v[Option::SavegameSel] = { 0, "SaveGame 0" };
            },
            "", {} },
        { "patch without PWAD", test::workedExample,
            [](OptionValues& v) {
                v[Option::FastMonsters].number = 0;
                v[Option::Deh].number = 1;
                v[Option::DehPath].text = "/pat";
                v[Option::DehUse] = { 0, "X.DEH" };
            },
            "quarn.exe -iwad doom2.wad  -deh /pat/X.DEH" + kExampleTail,
            QStringList({ "quarn.exe", "-iwad", "doom2.wad", "-deh", "/pat/X.DEH" }) + kExampleTailArgs },
        { "PWAD from a drive root gets a second separator", test::workedExample,
            [](OptionValues& v) {
                v[Option::FastMonsters].number = 0;
                v[Option::Pwad].number = 1;
                // "/" plus the separator plus "MYMAP.WAD" gives "//MYMAP.WAD"; a separator already
                // there is not merged.
                v[Option::PwadPath].text = "/";
                v[Option::PwadUse] = { 0, "MYMAP.WAD" };
            },
            "quarn.exe -iwad doom2.wad -file //MYMAP.WAD" + kExampleTail,
            QStringList({ "quarn.exe", "-iwad", "doom2.wad", "-file", "//MYMAP.WAD" }) + kExampleTailArgs },
        { "turbo with an empty text", test::workedExample,
            [](OptionValues& v) {
                v[Option::FastMonsters].number = 0;
                v[Option::Turbo].number = 1;
                // The switch stays, followed by its own blank, but the empty value makes no
                // argument, so "-width" comes right after "-turbo" in the list.
                v[Option::Txt6].text = "";
            },
            "quarn.exe -iwad doom2.wad  -turbo " + kExampleTail,
            QStringList({ "quarn.exe", "-iwad", "doom2.wad", "-turbo" }) + kExampleTailArgs },
        { "turbo 150 then timer: the next switch supplies the blank", test::workedExample,
            [](OptionValues& v) {
                v[Option::FastMonsters].number = 0;
                v[Option::Turbo].number = 1;
                v[Option::Txt6].text = "150";
                v[Option::Timer].number = 1;
                v[Option::Txt5].text = "20";
            },
            "quarn.exe -iwad doom2.wad  -turbo 150 -timer 20" + kExampleTail,
            QStringList({ "quarn.exe", "-iwad", "doom2.wad", "-turbo", "150", "-timer", "20" })
                + kExampleTailArgs },
        { "custom screen size and depth take the texts bare", test::workedExample,
            [](OptionValues& v) {
                v[Option::FastMonsters].number = 0;
                // Op4 and Op9 are the fixed size and depth, whose values follow two blanks; Op5
                // and Op6 take their place with texts after a single blank. Width and height texts
                // are left as the worked example has them, and just the depth is changed, to 15.
                v[Option::Op4].number = 0;
                v[Option::Op5].number = 1;
                v[Option::Op9].number = 0;
                v[Option::Op6].number = 1;
                v[Option::Txt4].text = "15";
            },
            "quarn.exe -iwad doom2.wad  -width 640 -height 480 -bpp 15 -warp  07  -skill  4 ",
            { "quarn.exe", "-iwad", "doom2.wad", "-width", "640", "-height", "480", "-bpp", "15", "-warp",
                "07", "-skill", "4" } },
        { "greyed switch adds nothing", test::workedExample,
            [](OptionValues& v) { v[Option::FastMonsters].number = 2; },
            "quarn.exe -iwad doom2.wad " + kExampleTail,
            QStringList({ "quarn.exe", "-iwad", "doom2.wad" }) + kExampleTailArgs },
        { "level -1 and skill -1 add no warp and no skill", test::workedExample,
            [](OptionValues& v) {
                v[Option::FastMonsters].number = 0;
                v[Option::Level].number = -1;
                v[Option::Skill].number = -1;
            },
            "quarn.exe -iwad doom2.wad  -width  640  -height  480  -bpp  8 ",
            { "quarn.exe", "-iwad", "doom2.wad", "-width", "640", "-height", "480", "-bpp", "8" } },
        { "level beyond the shareware episode adds no warp", test::workedExample,
            [](OptionValues& v) {
                v[Option::FastMonsters].number = 0;
                v[Option::Game].number = 4;
                // Position 9 is one past the nine shareware levels, counted from 0. The warp is
                // dropped, not clamped to the last level, and the skill is still added.
                v[Option::Level].number = 9;
            },
            "quarn.exe -iwad doom1.wad  -width  640  -height  480  -bpp  8  -skill  4 ",
            { "quarn.exe", "-iwad", "doom1.wad", "-width", "640", "-height", "480", "-bpp", "8", "-skill",
                "4" } },
        { "ultimate doom episode warp", test::workedExample,
            [](OptionValues& v) {
                v[Option::FastMonsters].number = 0;
                v[Option::Game].number = 1;
                // Position 9 follows the nine levels of the first episode, so it is E2M1: episode
                // and map become two arguments, "2" and "1".
                v[Option::Level].number = 9;
                v[Option::Op4].number = 0;
                v[Option::Op9].number = 0;
            },
            "quarn.exe -iwad doom.wad  -warp  2 1  -skill  4 ",
            { "quarn.exe", "-iwad", "doom.wad", "-warp", "2", "1", "-skill", "4" } },
        { "record with an empty name leaves two trailing blanks", nothingChosen,
            [](OptionValues& v) {
                v[Option::EnabDemo].number = 1;
                // Text8 keeps its initial empty text: the blank after -record and the closing one
                // then stand side by side, and the list gets no empty argument.
                v[Option::Op13].number = 1;
            },
            " -record  ", { "-record" } },
        { "play demo passes the file name without its folder", nothingChosen,
            [](OptionValues& v) {
                v[Option::EnabDemo].number = 1;
                v[Option::Op14].number = 1;
                v[Option::DemoPath].text = "/demos";
                v[Option::List3] = { 0, "run.lmp" };
            },
            " -playdemo run.lmp ", { "-playdemo", "run.lmp" } },
        { "demo mode without demo options adds nothing", nothingChosen,
            [](OptionValues& v) { v[Option::Op16].number = 1; }, "", {} },
        { "demo options with no mode add nothing", nothingChosen,
            [](OptionValues& v) { v[Option::EnabDemo].number = 1; }, "", {} },
        { "maximum demo size without demo options", nothingChosen,
            [](OptionValues& v) {
                // EnabDemo is not set, so this shows that the size limit does not depend on it.
                v[Option::MaxDemoSize].number = 1;
                v[Option::MaxDemoParm].text = "128";
            },
            " -maxdemo 128 ", { "-maxdemo", "128" } },
        { "placeholder game still gets its full section", nothingChosen,
            [](OptionValues& v) {
                v[Option::Game].number = 6;
                v[Option::Level].number = 31;
            },
            "quarn.exe -iwad tnt.wad  -warp  32 ", { "quarn.exe", "-iwad", "tnt.wad", "-warp", "32" } },
    };
    for (const Case& c : cases) {
        OptionValues v = c.start();
        c.change(v);
        // The cases name folders the Unix way, so they join with its separator everywhere.
        const CommandLine line = BuildCommandLine(v, u'/');
        // EXPECT lets the remaining cases run after a failure, and the name tells which case it
        // was.
        EXPECT_EQ(line.text, c.text) << c.name;
        EXPECT_EQ(line.arguments, c.arguments) << c.name;
    }
}

TEST(CommandLine, SeparatorIsThePlatformsOrTheGivenOne)
{
    OptionValues v = test::workedExample();
    v[Option::Pwad].number = 1;
    v[Option::PwadPath].text = "C:\\WADS";
    v[Option::PwadUse] = { 0, "MYMAP.WAD" };
    const CommandLine windows = BuildCommandLine(v, u'\\');
    EXPECT_TRUE(
        windows.text.startsWith("quarn.exe -iwad doom2.wad -file C:\\WADS\\MYMAP.WAD -fastmonsters  -width"))
        << windows.text.toStdString();
    v[Option::PwadPath].text = "C:\\";
    EXPECT_TRUE(BuildCommandLine(v, u'\\').text.contains("-file C:\\\\MYMAP.WAD -fastmonsters"));
    v[Option::PwadPath].text = "/wads";
    // contains() on a list looks for an equal element, so the path has to be one whole argument.
    EXPECT_TRUE(BuildCommandLine(v, u'/').arguments.contains("/wads/MYMAP.WAD"));
}

// Values the user controls stay whole arguments, whatever blanks or shell characters
// they hold, while the text keeps them exactly as typed.
TEST(CommandLine, UserValuesStayOneArgumentEach)
{
    const QString folders[] = { "/home/u/my wads", "/tmp/it's \"here\"", "/tmp/$(touch pwned)",
        "/tmp/a;rm -rf b", "/tmp/-rf", "/tmp/Über Ordner" };
    for (const QString& folder : folders) {
        OptionValues v = test::workedExample();
        v[Option::Pwad].number = 1;
        v[Option::PwadPath].text = folder;
        v[Option::PwadUse] = { 0, "my map.wad" };
        v[Option::Deh].number = 1;
        v[Option::DehPath].text = folder;
        v[Option::DehUse] = { 0, "fix; it.deh" };
        v[Option::Turbo].number = 1;
        // Typed text that looks like a value and a second switch. It must stay the value of
        // -turbo; if it were split, -nomonsters would be an argument of its own.
        v[Option::Txt6].text = "150 -nomonsters";
        v[Option::EnabDemo].number = 1;
        v[Option::Op13].number = 1;
        v[Option::Text8] = { 0, "my demo" };
        // AsTheyAre keeps quotes out of the text, which the last check in the loop relies on: with
        // blanks in the paths, Quoted would put them in.
        const CommandLine line = BuildCommandLine(v, u'/', BlankFileValues::AsTheyAre);
        const QStringList& args = line.arguments;
        const qsizetype file = args.indexOf("-file");
        ASSERT_GE(file, 0);
        EXPECT_EQ(args.value(file + 1), folder + "/my map.wad");
        // A missing switch still fails here: indexOf gives -1, so the place looked up is 0, and
        // the program name there equals none of the expected values.
        EXPECT_EQ(args.value(args.indexOf("-deh") + 1), folder + "/fix; it.deh");
        EXPECT_EQ(args.value(args.indexOf("-turbo") + 1), "150 -nomonsters");
        EXPECT_EQ(args.value(args.indexOf("-record") + 1), "my demo");
        EXPECT_FALSE(args.contains("-nomonsters"));
        EXPECT_TRUE(line.text.contains("-file " + folder + "/my map.wad -deh "));
    }
}

} // namespace
} // namespace quarn
