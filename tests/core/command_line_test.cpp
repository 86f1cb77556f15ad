#include "core/command_line.h"

#include "support/qt_print.h"
#include "support/row_name.h"
#include "support/worked_example.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace quarn {
namespace {

OptionValues nothingChosen()
{
    OptionValues v = OptionValues::initial();
    v[Option::Op13].number = 0;
    return v;
}

TEST(CommandLine, WorkedExample)
{
    const CommandLine line = BuildCommandLine(test::workedExample());
    EXPECT_EQ(line.text,
        u"quarn.exe -iwad doom2.wad  -fastmonsters  -width  640  -height  480  -bpp  8  -warp  07  -skill  "
        "4 "_s);
    EXPECT_EQ(line.text.size(), 99);
    EXPECT_EQ(line.arguments,
        QStringList({ u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-fastmonsters"_s, u"-width"_s, u"640"_s,
            u"-height"_s, u"480"_s, u"-bpp"_s, u"8"_s, u"-warp"_s, u"07"_s, u"-skill"_s, u"4"_s }));
}

struct Case {
    const char* name;
    std::function<OptionValues()> start;
    std::function<void(OptionValues&)> change;
    QString text;
    QStringList arguments;

    friend void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }
};

void none(OptionValues&) { }

const QString kExampleTail = u" -width  640  -height  480  -bpp  8  -warp  07  -skill  4 "_s;
const QStringList kExampleTailArgs { u"-width"_s, u"640"_s, u"-height"_s, u"480"_s, u"-bpp"_s, u"8"_s,
    u"-warp"_s, u"07"_s, u"-skill"_s, u"4"_s };

const Case kCases[] = {
    { "NoGameGivesTheEmptyText", nothingChosen, none, u""_s, {} },
    { "GameMinus1GivesTheEmptyText", nothingChosen, [](OptionValues& v) { v[Option::Game].number = -1; },
        u""_s, {} },
    { "SavegameAloneWithoutAGame", nothingChosen,
        [](OptionValues& v) {
            v[Option::Savegame].number = 1;
            v[Option::SavegameSel] = { 2, u"SaveGame 2"_s };
        },
        u" -loadgame  2 "_s, { u"-loadgame"_s, u"2"_s } },
    { "SlotEntryThatIsNotItsSavegameAddsNothing", nothingChosen,
        [](OptionValues& v) {
            v[Option::Savegame].number = 1;
            v[Option::SavegameSel] = { 3, QString(23, u'-') };
        },
        u""_s, {} },
    { "SlotEntryNamingAnotherSlotAddsNothing", nothingChosen,
        [](OptionValues& v) {
            v[Option::Savegame].number = 1;
            v[Option::SavegameSel] = { 3, u"SaveGame 4"_s };
        },
        u""_s, {} },
    { "GreyedSavegameSwitchAddsNothing", nothingChosen,
        [](OptionValues& v) {
            v[Option::Savegame].number = 2;
            v[Option::SavegameSel] = { 0, u"SaveGame 0"_s };
        },
        u""_s, {} },
    { "PatchWithoutPWAD", test::workedExample,
        [](OptionValues& v) {
            v[Option::FastMonsters].number = 0;
            v[Option::Deh].number = 1;
            v[Option::DehPath].text = u"/pat"_s;
            v[Option::DehUse] = { 0, u"X.DEH"_s };
        },
        u"quarn.exe -iwad doom2.wad  -deh /pat/X.DEH"_s + kExampleTail,
        QStringList({ u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-deh"_s, u"/pat/X.DEH"_s })
            + kExampleTailArgs },
    { "PWADFromADriveRootGetsASecondSeparator", test::workedExample,
        [](OptionValues& v) {
            v[Option::FastMonsters].number = 0;
            v[Option::Pwad].number = 1;
            v[Option::PwadPath].text = u"/"_s;
            v[Option::PwadUse] = { 0, u"MYMAP.WAD"_s };
        },
        u"quarn.exe -iwad doom2.wad -file //MYMAP.WAD"_s + kExampleTail,
        QStringList({ u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-file"_s, u"//MYMAP.WAD"_s })
            + kExampleTailArgs },
    { "TurboWithAnEmptyText", test::workedExample,
        [](OptionValues& v) {
            v[Option::FastMonsters].number = 0;
            v[Option::Turbo].number = 1;
            v[Option::Txt6].text = u""_s;
        },
        u"quarn.exe -iwad doom2.wad  -turbo "_s + kExampleTail,
        QStringList({ u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-turbo"_s }) + kExampleTailArgs },
    { "Turbo150ThenTimerTheNextSwitchSuppliesTheBlank", test::workedExample,
        [](OptionValues& v) {
            v[Option::FastMonsters].number = 0;
            v[Option::Turbo].number = 1;
            v[Option::Txt6].text = u"150"_s;
            v[Option::Timer].number = 1;
            v[Option::Txt5].text = u"20"_s;
        },
        u"quarn.exe -iwad doom2.wad  -turbo 150 -timer 20"_s + kExampleTail,
        QStringList(
            { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-turbo"_s, u"150"_s, u"-timer"_s, u"20"_s })
            + kExampleTailArgs },
    { "CustomScreenSizeAndDepthTakeTheTextsBare", test::workedExample,
        [](OptionValues& v) {
            v[Option::FastMonsters].number = 0;
            v[Option::Op4].number = 0;
            v[Option::Op5].number = 1;
            v[Option::Op9].number = 0;
            v[Option::Op6].number = 1;
            v[Option::Txt4].text = u"15"_s;
        },
        u"quarn.exe -iwad doom2.wad  -width 640 -height 480 -bpp 15 -warp  07  -skill  4 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-width"_s, u"640"_s, u"-height"_s, u"480"_s,
            u"-bpp"_s, u"15"_s, u"-warp"_s, u"07"_s, u"-skill"_s, u"4"_s } },
    { "GreyedSwitchAddsNothing", test::workedExample,
        [](OptionValues& v) { v[Option::FastMonsters].number = 2; },
        u"quarn.exe -iwad doom2.wad "_s + kExampleTail,
        QStringList({ u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s }) + kExampleTailArgs },
    { "Level1AndSkill1AddNoWarpAndNoSkill", test::workedExample,
        [](OptionValues& v) {
            v[Option::FastMonsters].number = 0;
            v[Option::Level].number = -1;
            v[Option::Skill].number = -1;
        },
        u"quarn.exe -iwad doom2.wad  -width  640  -height  480  -bpp  8 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom2.wad"_s, u"-width"_s, u"640"_s, u"-height"_s, u"480"_s,
            u"-bpp"_s, u"8"_s } },
    { "LevelBeyondTheSharewareEpisodeAddsNoWarp", test::workedExample,
        [](OptionValues& v) {
            v[Option::FastMonsters].number = 0;
            v[Option::Game].number = 4;
            v[Option::Level].number = 9;
        },
        u"quarn.exe -iwad doom1.wad  -width  640  -height  480  -bpp  8  -skill  4 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom1.wad"_s, u"-width"_s, u"640"_s, u"-height"_s, u"480"_s,
            u"-bpp"_s, u"8"_s, u"-skill"_s, u"4"_s } },
    { "UltimateDoomEpisodeWarp", test::workedExample,
        [](OptionValues& v) {
            v[Option::FastMonsters].number = 0;
            v[Option::Game].number = 1;
            v[Option::Level].number = 9;
            v[Option::Op4].number = 0;
            v[Option::Op9].number = 0;
        },
        u"quarn.exe -iwad doom.wad  -warp  2 1  -skill  4 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"doom.wad"_s, u"-warp"_s, u"2"_s, u"1"_s, u"-skill"_s, u"4"_s } },
    { "RecordWithAnEmptyNameLeavesTwoTrailingBlanks", nothingChosen,
        [](OptionValues& v) {
            v[Option::EnabDemo].number = 1;
            v[Option::Op13].number = 1;
        },
        u" -record  "_s, { u"-record"_s } },
    { "PlayDemoPassesTheFileNameWithoutItsFolder", nothingChosen,
        [](OptionValues& v) {
            v[Option::EnabDemo].number = 1;
            v[Option::Op14].number = 1;
            v[Option::DemoPath].text = u"/demos"_s;
            v[Option::List3] = { 0, u"run.lmp"_s };
        },
        u" -playdemo run.lmp "_s, { u"-playdemo"_s, u"run.lmp"_s } },
    { "DemoModeWithoutDemoOptionsAddsNothing", nothingChosen,
        [](OptionValues& v) { v[Option::Op16].number = 1; }, u""_s, {} },
    { "DemoOptionsWithNoModeAddNothing", nothingChosen,
        [](OptionValues& v) { v[Option::EnabDemo].number = 1; }, u""_s, {} },
    { "MaximumDemoSizeWithoutDemoOptions", nothingChosen,
        [](OptionValues& v) {
            v[Option::MaxDemoSize].number = 1;
            v[Option::MaxDemoParm].text = u"128"_s;
        },
        u" -maxdemo 128 "_s, { u"-maxdemo"_s, u"128"_s } },
    { "PlaceholderGameStillGetsItsFullSection", nothingChosen,
        [](OptionValues& v) {
            v[Option::Game].number = 6;
            v[Option::Level].number = 31;
        },
        u"quarn.exe -iwad tnt.wad  -warp  32 "_s,
        { u"quarn.exe"_s, u"-iwad"_s, u"tnt.wad"_s, u"-warp"_s, u"32"_s } },
};

class CommandLineCase : public ::testing::TestWithParam<Case> { };

TEST_P(CommandLineCase, Builds)
{
    const Case& c = GetParam();
    OptionValues v = c.start();
    c.change(v);
    // The cases name folders the Unix way, so they join with its separator everywhere.
    const CommandLine line = BuildCommandLine(v, u'/');
    EXPECT_EQ(line.text, c.text);
    EXPECT_EQ(line.arguments, c.arguments);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineCase, ::testing::ValuesIn(kCases), test::rowName<Case>);

TEST(CommandLine, SeparatorIsThePlatformsOrTheGivenOne)
{
    OptionValues v = test::workedExample();
    v[Option::Pwad].number = 1;
    v[Option::PwadPath].text = u"C:\\WADS"_s;
    v[Option::PwadUse] = { 0, u"MYMAP.WAD"_s };
    const CommandLine windows = BuildCommandLine(v, u'\\');
    EXPECT_TRUE(windows.text.startsWith(
        u"quarn.exe -iwad doom2.wad -file C:\\WADS\\MYMAP.WAD -fastmonsters  -width"_s))
        << windows.text.toStdString();
    v[Option::PwadPath].text = u"C:\\"_s;
    EXPECT_TRUE(BuildCommandLine(v, u'\\').text.contains(u"-file C:\\\\MYMAP.WAD -fastmonsters"_s));
    v[Option::PwadPath].text = u"/wads"_s;
    EXPECT_TRUE(BuildCommandLine(v, u'/').arguments.contains(u"/wads/MYMAP.WAD"_s));
}

// Values the user controls stay whole arguments, whatever blanks or shell characters
// they hold, while the text keeps them exactly as typed.
TEST(CommandLine, UserValuesStayOneArgumentEach)
{
    const QString folders[] = { u"/home/u/my wads"_s, u"/tmp/it's \"here\""_s, u"/tmp/$(touch pwned)"_s,
        u"/tmp/a;rm -rf b"_s, u"/tmp/-rf"_s, u"/tmp/Über Ordner"_s };
    for (const QString& folder : folders) {
        OptionValues v = test::workedExample();
        v[Option::Pwad].number = 1;
        v[Option::PwadPath].text = folder;
        v[Option::PwadUse] = { 0, u"my map.wad"_s };
        v[Option::Deh].number = 1;
        v[Option::DehPath].text = folder;
        v[Option::DehUse] = { 0, u"fix; it.deh"_s };
        v[Option::Turbo].number = 1;
        v[Option::Txt6].text = u"150 -nomonsters"_s;
        v[Option::EnabDemo].number = 1;
        v[Option::Op13].number = 1;
        v[Option::Text8] = { 0, u"my demo"_s };
        const CommandLine line = BuildCommandLine(v, u'/', BlankFileValues::AsTheyAre);
        const QStringList& args = line.arguments;
        const qsizetype file = args.indexOf(u"-file"_s);
        ASSERT_GE(file, 0);
        EXPECT_EQ(args.value(file + 1), folder + u"/my map.wad"_s);
        EXPECT_EQ(args.value(args.indexOf(u"-deh"_s) + 1), folder + u"/fix; it.deh"_s);
        EXPECT_EQ(args.value(args.indexOf(u"-turbo"_s) + 1), u"150 -nomonsters"_s);
        EXPECT_EQ(args.value(args.indexOf(u"-record"_s) + 1), u"my demo"_s);
        EXPECT_FALSE(args.contains(u"-nomonsters"_s));
        EXPECT_TRUE(line.text.contains(u"-file "_s + folder + u"/my map.wad -deh "_s));
    }
}

} // namespace
} // namespace quarn
