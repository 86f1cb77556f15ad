// The order of the startup's steps, call by call, and what the first run shows.

#include "startup_fixture.h"

#include "support/row_name.h"

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>

using namespace Qt::StringLiterals;

namespace quarn::settings {
namespace {

using test::FakeOptionControls;
using namespace testing;
using test::rowName;

// The switches and their texts are applied first, then the choices and theirs: one row
// per key and its place in its order.
struct OrderRow {
    const char* name; // the key
    std::size_t position;

    friend void PrintTo(const OrderRow& row, std::ostream* out) { *out << row.name; }
};

// clang-format off
const OrderRow kSwitchOrder[] = {
    { "PWAD", 0 },
    { "NOMONSTERS", 1 },
    { "FASTMONSTERS", 2 },
    { "RESPAWN", 3 },
    { "AVG", 4 },
    { "TURBO", 5 },
    { "TXT6", 6 },
    { "TIMER", 7 },
    { "TXT5", 8 },
    { "NOMMX", 9 },
    { "HEAPSIZE", 10 },
    { "TXT3", 11 },
    { "NOMUS", 12 },
    { "NOSFX", 13 },
    { "NOTRANS", 14 },
    { "DEH", 15 },
    { "SAVEGAME", 16 },
    { "ENABDEMO", 17 },
    { "MAXDEMOSIZE", 18 },
    { "MAXDEMOPARM", 19 },
    { "CloseLauncherOnLaunch", 20 },
    { "SaveSettingsOnExit", 21 },
};

const OrderRow kChoiceOrder[] = {
    { "OP1", 0 },
    { "OP2", 1 },
    { "OP3", 2 },
    { "OP4", 3 },
    { "OP5", 4 },
    { "TXT1", 5 },
    { "TXT2", 6 },
    { "OP6", 7 },
    { "TXT4", 8 },
    { "OP7", 9 },
    { "OP8", 10 },
    { "OP9", 11 },
    { "OP10", 12 },
    { "OP11", 13 },
    { "OP12", 14 },
    { "OP13", 15 },
    { "OP14", 16 },
    { "OP15", 17 },
    { "OP16", 18 },
};
// clang-format on

class StartupSwitchOrder : public ::testing::TestWithParam<OrderRow> { };

TEST_P(StartupSwitchOrder, AppliesTheKeyInItsPlace)
{
    const std::vector<std::string> keys = Keys(startupSwitchOrder());
    ASSERT_EQ(keys.size(), std::size(kSwitchOrder));
    EXPECT_EQ(keys[GetParam().position], GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    StartupOrder, StartupSwitchOrder, ::testing::ValuesIn(kSwitchOrder), rowName<OrderRow>);

class StartupChoiceOrder : public ::testing::TestWithParam<OrderRow> { };

TEST_P(StartupChoiceOrder, AppliesTheKeyInItsPlace)
{
    const std::vector<std::string> keys = Keys(startupChoiceOrder());
    ASSERT_EQ(keys.size(), std::size(kChoiceOrder));
    EXPECT_EQ(keys[GetParam().position], GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    StartupOrder, StartupChoiceOrder, ::testing::ValuesIn(kChoiceOrder), rowName<OrderRow>);

// The whole first run, call by call: the order of the steps and the load defaults.
TEST_F(Startup, FirstRunAppliesTheLoadDefaultsInOrder)
{
    run();
    const std::vector<std::string> expected {
        "fillGameList(7)",
        "readFolderAhead(PWADPATH, \"\")",
        "readFolderAhead(DEHPATH, \"\")",
        "readFolderAhead(SAVEPATH, \"\")",
        "readFolderAhead(DEMOPATH, \"\")",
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
        "fillSavegameSlots(\"\")",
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

// The four folders are read ahead, side by side, as soon as their texts are read: before
// any list is touched, each under its stored text.
TEST_F(Startup, ReadsTheStoredFoldersAheadOfEveryUse)
{
    store({ { u"PWADPATH"_s, u"/wads"_s }, { u"DEHPATH"_s, u"/patches"_s }, { u"SAVEPATH"_s, u"/saves"_s },
        { u"DEMOPATH"_s, u"/demos"_s } });
    run();
    const std::vector<std::string> ahead {
        "readFolderAhead(PWADPATH, \"/wads\")",
        "readFolderAhead(DEHPATH, \"/patches\")",
        "readFolderAhead(SAVEPATH, \"/saves\")",
        "readFolderAhead(DEMOPATH, \"/demos\")",
    };
    EXPECT_EQ(controls.callsOf("readFolderAhead"), ahead);
    EXPECT_EQ(IndexOf(controls.log, "readFolderAhead(PWADPATH"), IndexOf(controls.log, "fillGameList") + 1);
    EXPECT_EQ(IndexOf(controls.log, "readFolderAhead(DEMOPATH") + 1, IndexOf(controls.log, "setFolder"));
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
