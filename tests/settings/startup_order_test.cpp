// The order of the startup's steps, call by call, and what the first run shows.

#include "startup_fixture.h"

#include "support/row_name.h"
#include "support/save_order.h"

#include <gtest/gtest.h>

#include <span>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace quarn::settings {
namespace {

using test::FakeOptionControls;
using namespace testing;
using test::rowName;

// The switches and their texts are applied first, in the order the save writes them, then
// the choices and theirs, in the save's order less LIST3: one row per key and its place in
// its order.
std::vector<test::OrderRow> switchRows() { return test::orderRows(std::span(test::kSaveOrder).first(22)); }

std::vector<test::OrderRow> choiceRows()
{
    std::vector<std::string_view> choices;
    for (std::string_view key : std::span(test::kSaveOrder).subspan(22, 20))
        if (key != "LIST3")
            choices.push_back(key);
    return test::orderRows(choices);
}

class StartupSwitchOrder : public ::testing::TestWithParam<test::OrderRow> { };

TEST_P(StartupSwitchOrder, AppliesTheKeyInItsPlace)
{
    const std::vector<std::string> keys = keysOf(startupSwitchOrder());
    ASSERT_EQ(keys.size(), 22U);
    EXPECT_EQ(keys[GetParam().position], GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    StartupOrder, StartupSwitchOrder, ::testing::ValuesIn(switchRows()), rowName<test::OrderRow>);

class StartupChoiceOrder : public ::testing::TestWithParam<test::OrderRow> { };

TEST_P(StartupChoiceOrder, AppliesTheKeyInItsPlace)
{
    const std::vector<std::string> keys = keysOf(startupChoiceOrder());
    ASSERT_EQ(keys.size(), 19U);
    EXPECT_EQ(keys[GetParam().position], GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    StartupOrder, StartupChoiceOrder, ::testing::ValuesIn(choiceRows()), rowName<test::OrderRow>);

// The whole first run, call by call: the order of the steps and the load defaults.
TEST_F(Startup, FirstRunAppliesTheLoadDefaultsInOrder)
{
    run();
    const std::vector<std::string> expected {
        "fillGameList(7)",
        "setFolder(PWADPATH, \"\")",
        "setFolder(DEHPATH, \"\")",
        "prepareSavegamePicker(\"\")",
        "setFolder(SAVEPATH, \"\")",
        "setChoice(OP1, 1)",
        "setChoice(OP9, 1)",
        "fillSkillList(5)",
        "selectByTextAt(SKILL, 0)",
        "selectByTextAt(Game, 0)",
        "selectByTextAt(LEVEL, 0)",
        "selectByTextAt(SKILL, 0)",
        "setFolder(DEMOPATH, \"\")",
        "selectFilePosition(LIST3, 0)",
        "setSwitch(PWAD, 0)",
        "setSwitch(NOMONSTERS, 0)",
        "setSwitch(FASTMONSTERS, 0)",
        "setSwitch(RESPAWN, 0)",
        "setSwitch(AVG, 0)",
        "setSwitch(TURBO, 0)",
        "setText(TXT6, \"100\")",
        "setSwitch(TIMER, 0)",
        "setText(TXT5, \"20\")",
        "setSwitch(NOMMX, 0)",
        "setSwitch(HEAPSIZE, 0)",
        "setText(TXT3, \"8\")",
        "setSwitch(NOMUS, 0)",
        "setSwitch(NOSFX, 0)",
        "setSwitch(NOTRANS, 0)",
        "setSwitch(DEH, 0)",
        "setSwitch(SAVEGAME, 0)",
        "setSwitch(ENABDEMO, 0)",
        "setSwitch(MAXDEMOSIZE, 0)",
        "setText(MAXDEMOPARM, \"128\")",
        "setSwitch(CloseLauncherOnLaunch, 0)",
        "setSwitch(SaveSettingsOnExit, 0)",
        "setChoice(OP1, 1)",
        "setChoice(OP2, 0)",
        "setChoice(OP3, 0)",
        "setChoice(OP4, 0)",
        "setChoice(OP5, 0)",
        "setText(TXT1, \"640\")",
        "setText(TXT2, \"480\")",
        "setChoice(OP6, 0)",
        "setText(TXT4, \"8\")",
        "setChoice(OP7, 0)",
        "setChoice(OP8, 0)",
        "setChoice(OP9, 1)",
        "setChoice(OP10, 0)",
        "setChoice(OP11, 0)",
        "setChoice(OP12, 0)",
        "setChoice(OP13, 0)",
        "setChoice(OP14, 0)",
        "setChoice(OP15, 0)",
        "setChoice(OP16, 0)",
        "isEnabled(PWADUSE)",
        "isEnabled(DEHUSE)",
        "FillSavegameSlots(\"\")",
        "selectByTextAt(SAVEGAMESEL, 0)",
    };
    EXPECT_EQ(controls.log, expected);

    EXPECT_EQ(controls.gameList.selectedText(), u"(NONE)"_s);
    EXPECT_FALSE(controls.launchEnabled);
    EXPECT_TRUE(controls.levelList.entries.isEmpty());
    EXPECT_EQ(controls.skillList.selected, 0);
    EXPECT_EQ(controls.skillList.entries, GameCatalogue::SkillCaptions());
    for (Option option : { Option::Op1, Option::Op9 })
        EXPECT_EQ(controls.number(option), 1) << keyOf(option).toStdString();
    EXPECT_EQ(controls.number(Option::Op13), 0) << "no demo mode after a first run";
    // The file lists still show the current folder, the PWAD and patch lists unselected.
    EXPECT_EQ(controls.pwadList.files, QStringList { u"cur.wad"_s });
    EXPECT_EQ(controls.pwadList.selected, -1);
    EXPECT_EQ(controls.patchList.selected, -1);
    EXPECT_EQ(controls.demoList.selected, 0);
    EXPECT_FALSE(controls.controlEnabled("File1"));
    EXPECT_EQ(controls.slotList.entries, QStringList(8, GameCatalogue::placeholder()));
    EXPECT_EQ(controls.slotList.selected, 0);
    EXPECT_EQ(controls.text(Option::Text8), u""_s);
    // Reading leaves no store behind.
    EXPECT_FALSE(QFile::exists(iniFile()));
}

// Each stored folder reaches its control under its stored text, the savegame folder also
// the picker and the slot list; the demo folder only after the lists are selected.
TEST_F(Startup, ShowsEachStoredFolder)
{
    store({ { u"PWADPATH"_s, u"/wads"_s }, { u"DEHPATH"_s, u"/patches"_s }, { u"SAVEPATH"_s, u"/saves"_s },
        { u"DEMOPATH"_s, u"/demos"_s } });
    run();
    const std::vector<std::string> folders {
        "setFolder(PWADPATH, \"/wads\")",
        "setFolder(DEHPATH, \"/patches\")",
        "setFolder(SAVEPATH, \"/saves\")",
        "setFolder(DEMOPATH, \"/demos\")",
    };
    EXPECT_EQ(controls.callsOf("setFolder"), folders);
    EXPECT_GT(indexOf(controls.log, "setFolder(DEMOPATH"), indexOf(controls.log, "selectByTextAt(SKILL"));
    EXPECT_EQ(controls.pickerFolder, u"/saves"_s);
    EXPECT_EQ(controls.demoList.files, QStringList({ u"d1.lmp"_s, u"d2.lmp"_s, u"d3.lmp"_s }));
    EXPECT_EQ(controls.slotFillFolder, u"/saves"_s);
}

TEST_F(Startup, GameListFollowsTheIwadsPresent)
{
    // The presence test of Doom2f.wad throws: it counts as missing and the others still run,
    // each on its own once the one reading of the folder for all six has failed.
    presentIwads({ u"Doom2.wad"_s, u"Doom2f.wad"_s, u"Tnt.wad"_s, u"Plutonia.wad"_s });
    const ThrowingFor throwing(files, u"Doom2f.wad"_s);
    run(controls, &throwing);

    const QString dash = GameCatalogue::placeholder();
    EXPECT_EQ(controls.gameList.entries,
        QStringList({ u"(NONE)"_s, dash, u"DOOM II"_s, dash, dash, u"Final DOOM - Plutonia"_s,
            u"Final DOOM - TNT"_s }));
    QStringList asked;
    for (const auto& call : files.findCalls()) {
        EXPECT_EQ(call.folder, u""_s) << "IWADs are looked for in the current folder";
        asked << call.name;
    }
    EXPECT_EQ(asked,
        QStringList({ u"Doom.wad"_s, u"Doom2.wad"_s, u"Doom.wad"_s, u"Doom2.wad"_s, u"Doom1.wad"_s,
            u"Plutonia.wad"_s, u"Tnt.wad"_s }));
}

} // namespace
} // namespace quarn::settings
