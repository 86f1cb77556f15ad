// What the startup makes of each stored value, one table per kind of key. Every row runs
// the startup on a window and a store of its own.

#include "startup_fixture.h"

#include "support/row_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>

using namespace Qt::StringLiterals;

namespace quarn::settings {
namespace {

using test::FakeOptionControls;
using test::rowName;
using namespace testing;

// One stored text for the Game key and the window state the startup must leave. A selected of -1
// means no entry is selected, which differs from 0, the entry that the None row stores.
struct GameRow {
    const char* name;
    QString stored;
    int selected;
    int levelCount;
    bool launchEnabled;

    // GoogleTest finds this by argument-dependent lookup and prints the row's name when a test
    // fails. Without it the row would be shown as a dump of its raw bytes.
    friend void PrintTo(const GameRow& row, std::ostream* out) { *out << row.name; }
};

// Only DOOM II is present: positions 1 and 3 to 6 are placeholders.
const GameRow kGames[] = {
    { "Doom2", u"2"_s, 2, 32, true },
    // A placeholder selects the first placeholder, with its game's levels.
    { "APlaceholder", u"4"_s, 1, 36, false },
    { "None", u"0"_s, 0, 0, false },
    { "NotANumber", u"abc"_s, 0, 0, false },
    // Outside the list: no selection, no levels, the button as it started.
    { "Position7", u"7"_s, -1, 0, true },
    { "PositionMinus1", u"-1"_s, -1, 0, true },
    { "BeyondSixteenBits", u"40000"_s, 0, 0, false },
};

// Startup is already a GoogleTest fixture, as the plain TEST_F cases below show, so only
// WithParamInterface is added. Deriving from TestWithParam as well would bring in a second Test
// base.
class StoredGame : public Startup, public ::testing::WithParamInterface<GameRow> { };

TEST_P(StoredGame, SelectsByTextAtItsPosition)
{
    const GameRow& row = GetParam();
    presentIwads({ u"Doom2.wad"_s });
    store({ { u"Game"_s, row.stored } }); // written as the save does, read back under "GAME"
    run();
    // Selection goes by the text found at the stored position, so equal texts end at their first
    // occurrence. Stored 4 names a placeholder, and the first entry with that text is at 1, hence
    // the expected 1.
    EXPECT_EQ(controls.gameList.selected, row.selected);
    EXPECT_EQ(controls.levelList.entries.size(), row.levelCount);
    // No LEVEL is stored, so a filled level list must stand on its first entry. The Doom2 row has
    // 32 levels and expects 0; the None row has no levels and expects -1.
    EXPECT_EQ(controls.levelList.selected, row.levelCount > 0 ? 0 : -1);
    EXPECT_EQ(controls.launchEnabled, row.launchEnabled);
}

INSTANTIATE_TEST_SUITE_P(Startup, StoredGame, ::testing::ValuesIn(kGames), rowName<GameRow>);

struct LevelAndSkillRow {
    const char* name;
    QString level;
    QString skill;
    QString levelShown;
    QString skillShown;

    friend void PrintTo(const LevelAndSkillRow& row, std::ostream* out) { *out << row.name; }
};

// Positions count from 0: level 6 is MAP07 and skill 3 is the fourth entry. With 32 levels and
// five skills, 31 and 4 are the last valid positions, and 32 and 5 are the first ones past the
// end.
const LevelAndSkillRow kLevelsAndSkills[] = {
    { "Map07UltraViolence", u"6"_s, u"3"_s, u"MAP07"_s, u"Ultra-Violence"_s },
    { "Map32Nightmare", u"31"_s, u"4"_s, u"MAP32"_s, u"Nightmare"_s },
    // Beyond the lists: the first level and skill stay.
    { "BeyondTheLists", u"32"_s, u"5"_s, u"MAP01"_s, u"I'm too young to die"_s },
    { "MinusOne", u"-1"_s, u"-1"_s, u"MAP01"_s, u"I'm too young to die"_s },
    { "NotANumberAndEmpty", u"x"_s, QString(), u"MAP01"_s, u"I'm too young to die"_s },
};

class StoredLevelAndSkill : public Startup, public ::testing::WithParamInterface<LevelAndSkillRow> { };

TEST_P(StoredLevelAndSkill, IndexTheirLists)
{
    const LevelAndSkillRow& row = GetParam();
    // Game 2 is stored as well because a level position means something only against the level
    // list of the selected game. The Doom2 row above gives that game 32 levels.
    store({ { u"Game"_s, u"2"_s }, { u"LEVEL"_s, row.level }, { u"SKILL"_s, row.skill } });
    run();
    // Comparing the shown text rather than the index also catches a list filled for another game,
    // where the same position would carry another level name.
    EXPECT_EQ(controls.levelList.selectedText(), row.levelShown);
    EXPECT_EQ(controls.skillList.selectedText(), row.skillShown);
}

INSTANTIATE_TEST_SUITE_P(
    Startup, StoredLevelAndSkill, ::testing::ValuesIn(kLevelsAndSkills), rowName<LevelAndSkillRow>);

// PWAD with PWADUSE and DEH with DEHUSE: a file position applies only when its switch came
// back as 1, and only when the list has it. Each row is tried for both kinds of file list.
struct FileSelectionRow {
    const char* name;
    QString switchValue;
    std::optional<QString> position; // nullopt: not stored
    bool enabled;
    int selected;

    friend void PrintTo(const FileSelectionRow& row, std::ostream* out) { *out << row.name; }
};

// The NotACheckBoxValue row stores position 1, which OnSecondFile shows to be selectable, so its
// -1 can come only from the switch. Keep a valid position in such a row, or it would pass for the
// wrong reason.
const FileSelectionRow kFileSelections[] = {
    { "OnSecondFile", u"1"_s, u"1"_s, true, 1 },
    { "OnNoFile", u"1"_s, u"-1"_s, true, -1 },
    // Absent: the load default "-1" selects nothing.
    { "OnPositionAbsent", u"1"_s, std::nullopt, true, -1 },
    { "OnBeyondTheEndOfTheList", u"1"_s, u"3"_s, true, -1 },
    { "OnPositionMinus2", u"1"_s, u"-2"_s, true, -1 },
    { "Off", u"0"_s, u"2"_s, false, -1 },
    // Greyed leaves the list disabled.
    { "Greyed", u"2"_s, u"2"_s, false, -1 },
    // Not a check box value: the switch stays off.
    { "NotACheckBoxValue", u"5"_s, u"1"_s, false, -1 },
};

// Lets one test body cover both file lists by carrying the store keys and the places to look at.
// Note that box is the key of the switch, while use is the key of the file position.
struct FileListKind {
    const char* name;
    QString box;
    QString use;
    QString folder;
    QString path;
    // A pointer to member rather than a pointer to a list, because each test has its own controls
    // object, which does not exist yet when this table is built.
    FakeOptionControls::FileList FakeOptionControls::*list;
    const char* control;

    friend void PrintTo(const FileListKind& kind, std::ostream* out) { *out << kind.name; }
};

const FileListKind kFileKinds[] = {
    { "Pwad", u"PWAD"_s, u"PWADUSE"_s, u"PWADPATH"_s, u"/wads"_s, &FakeOptionControls::pwadList, "File1" },
    { "Patch", u"DEH"_s, u"DEHUSE"_s, u"DEHPATH"_s, u"/patches"_s, &FakeOptionControls::patchList, "File2" },
};

class StoredFileSelection : public Startup,
                            public ::testing::WithParamInterface<std::tuple<FileListKind, FileSelectionRow>> {
};

TEST_P(StoredFileSelection, NeedsItsSwitch)
{
    const auto& [kind, row] = GetParam();
    QList<StoreEntry> stored { { kind.box, row.switchValue }, { kind.folder, kind.path } };
    // An absent position must leave no entry at all. Storing an empty text instead would be a
    // different case, since the load default stands in only for a missing key.
    if (row.position)
        stored.append(StoreEntry { kind.use, *row.position });
    store(stored);
    run();
    EXPECT_EQ(controls.controlEnabled(kind.control), row.enabled);
    // The folder is expected in every row, even with the switch off: only the selection depends on
    // the switch. The parentheses are needed because the member access would otherwise bind before
    // the pointer to member.
    EXPECT_EQ((controls.*kind.list).folder, kind.path);
    EXPECT_EQ((controls.*kind.list).selected, row.selected);
    // One call is for LIST3 and the second for the list under test. Rows with the switch on expect
    // two even when the position is past the end, so an invalid position is still passed on and
    // simply selects nothing. The other kind's switch is not stored and must add no call.
    EXPECT_EQ(controls.callsOf("selectFilePosition").size(), row.enabled ? 2u : 1u)
        << "LIST3 is always applied";
}

// Combine pairs both kinds with all eight rows, giving 16 tests.
INSTANTIATE_TEST_SUITE_P(Startup, StoredFileSelection,
    ::testing::Combine(::testing::ValuesIn(kFileKinds), ::testing::ValuesIn(kFileSelections)),
    [](const ::testing::TestParamInfo<std::tuple<FileListKind, FileSelectionRow>>& info) {
        // Joins the two names, for example PwadOnSecondFile. GoogleTest accepts only letters,
        // digits and underscores here and needs each name to be unique, so the name fields of both
        // tables must keep to that.
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

struct NumberRow {
    const char* name;
    QString stored;
    int switchValue;
    QString text;

    friend void PrintTo(const NumberRow& row, std::ostream* out) { *out << row.name; }
};

// A switch takes only 0, 1 and 2, and any other number turns it off, whereas a text field shows
// the number itself: stored 3 gives 0 and "3". Text that is no number, or lies above the 16-bit
// maximum of 32767, counts as 0 for both.
const NumberRow kNumbers[] = {
    { "One", u"1"_s, 1, u"1"_s },
    { "Two", u"2"_s, 2, u"2"_s },
    { "Zero", u"0"_s, 0, u"0"_s },
    { "OneBetweenBlanks", u" 1 "_s, 1, u"1"_s },
    { "Three", u"3"_s, 0, u"3"_s },
    { "MinusOne", u"-1"_s, 0, u"-1"_s },
    { "NotANumber", u"abc"_s, 0, u"0"_s },
    { "LeadingZero", u"0100"_s, 0, u"100"_s },
    { "BeyondSixteenBits", u"40000"_s, 0, u"0"_s },
    // Stored empty is not the load default.
    { "Empty", QString(), 0, u"0"_s },
    { "AFraction", u"1.5"_s, 2, u"2"_s },
};

class StoredNumber : public Startup, public ::testing::WithParamInterface<NumberRow> { };

TEST_P(StoredNumber, ReachesSwitchesAndTexts)
{
    const NumberRow& row = GetParam();
    // The same text goes under two switch keys and three text keys, so a single run shows both
    // treatments of it.
    store({ { u"NOMONSTERS"_s, row.stored }, { u"SaveSettingsOnExit"_s, row.stored },
        { u"TXT6"_s, row.stored }, { u"MAXDEMOPARM"_s, row.stored }, { u"TXT4"_s, row.stored } });
    run();
    EXPECT_EQ(controls.number(Option::NoMonsters), row.switchValue);
    EXPECT_EQ(controls.number(Option::SaveSettingsOnExit), row.switchValue);
    // The text field shows the parsed number written out again, not the stored characters: " 1 "
    // comes back as "1" and "0100" as "100".
    EXPECT_EQ(controls.text(Option::Txt6), row.text);
    EXPECT_EQ(controls.text(Option::MaxDemoParm), row.text);
    EXPECT_EQ(controls.text(Option::Txt4), row.text);
}

INSTANTIATE_TEST_SUITE_P(Startup, StoredNumber, ::testing::ValuesIn(kNumbers), rowName<NumberRow>);

TEST_F(Startup, StoredSwitchesRunTheirRules)
{
    store({ { u"SAVEGAME"_s, u"1"_s }, { u"ENABDEMO"_s, u"1"_s }, { u"DEH"_s, u"2"_s } });
    run();
    EXPECT_TRUE(controls.controlEnabled("Combo4"));
    for (const char* control :
        { "Option13", "Option14", "Option15", "Option16", "Text8", "File3", "Command8" })
        EXPECT_TRUE(controls.controlEnabled(control)) << control;
    // Greyed is kept as the value 2 and not reduced to off, although the file list stays disabled
    // just as it does for off.
    EXPECT_EQ(controls.number(Option::Deh), 2);
    EXPECT_FALSE(controls.controlEnabled("File2"));
    EXPECT_FALSE(controls.controlEnabled("File1"));
}

struct ChoiceRow {
    const char* name;
    QList<StoreEntry> stored;
    std::set<Option> selected; // every other choice ends deselected

    friend void PrintTo(const ChoiceRow& row, std::ostream* out) { *out << row.name; }
};

// Must stay above kChoices, which copies it: objects in one source file are initialised in the
// order of their definitions, so a later definition would still be empty at that point.
const QList<StoreEntry> kNoScreenSize { { u"OP1"_s, u"0"_s }, { u"OP2"_s, u"0"_s }, { u"OP3"_s, u"0"_s },
    { u"OP4"_s, u"0"_s }, { u"OP5"_s, u"0"_s }, { u"OP11"_s, u"0"_s }, { u"OP12"_s, u"0"_s } };

// Op1 and Op9 are selected when their keys are absent, so rows that want none in a group store
// those as 0. A group with all members 0 stays without a selection. Any non-zero number selects,
// as -3 does for Op4, while "abc" counts as 0 and leaves Op9 in place.
const ChoiceRow kChoices[] = {
    { "NothingStored", {}, { Option::Op1, Option::Op9 } },
    { "AllScreenSizesZero", kNoScreenSize, { Option::Op9 } },
    { "Op2AndOp11", { { u"OP2"_s, u"1"_s }, { u"OP11"_s, u"1"_s } }, { Option::Op11, Option::Op9 } },
    { "CustomInBothGroups",
        { { u"OP1"_s, u"0"_s }, { u"OP5"_s, u"1"_s }, { u"OP6"_s, u"1"_s }, { u"OP9"_s, u"0"_s } },
        { Option::Op5, Option::Op6 } },
    { "StoredNumberOtherThan1", { { u"OP4"_s, u"-3"_s }, { u"OP10"_s, u"abc"_s } },
        { Option::Op4, Option::Op9 } },
    { "DemoModes", { { u"OP13"_s, u"1"_s }, { u"OP15"_s, u"1"_s } },
        { Option::Op15, Option::Op1, Option::Op9 } },
    { "EveryBitDepthZero",
        { { u"OP6"_s, u"0"_s }, { u"OP7"_s, u"0"_s }, { u"OP8"_s, u"0"_s }, { u"OP9"_s, u"0"_s },
            { u"OP10"_s, u"0"_s } },
        { Option::Op1 } },
};

class StoredChoices : public Startup, public ::testing::WithParamInterface<ChoiceRow> { };

TEST_P(StoredChoices, LastSelectedMemberWins)
{
    const ChoiceRow& row = GetParam();
    store(row.stored);
    run();
    // Walks every choice in the option table, not just those the row names, so a second selected
    // member of a group fails too. A choice added to the table is expected deselected until a row
    // lists it.
    for (const OptionEntry& entry : kOptions) {
        if (entry.kind == OptionKind::Choice) {
            EXPECT_EQ(controls.number(entry.id), row.selected.contains(entry.id) ? 1 : 0) << entry.key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Startup, StoredChoices, ::testing::ValuesIn(kChoices), rowName<ChoiceRow>);

struct PositionRow {
    const char* name;
    // Rows for StoredSlot must put the folder entry first, because that test takes its expected
    // folder from there.
    QList<StoreEntry> stored;
    int selected;
    // Separates two cases that both end at -1: a number outside the list is still passed on, one
    // call, while text that is no number is dropped before the list is asked, no call.
    int calls; // how often the list was asked to select

    friend void PrintTo(const PositionRow& row, std::ostream* out) { *out << row.name; }
};

const PositionRow kDemoPositions[] = {
    { "ThirdDemo", { { u"DEMOPATH"_s, u"/demos"_s }, { u"LIST3"_s, u"2"_s } }, 2, 1 },
    // The load default, the first demo.
    { "Absent", { { u"DEMOPATH"_s, u"/demos"_s } }, 0, 1 },
    { "MinusOne", { { u"DEMOPATH"_s, u"/demos"_s }, { u"LIST3"_s, u"-1"_s } }, -1, 1 },
    { "BeyondTheListing", { { u"DEMOPATH"_s, u"/demos"_s }, { u"LIST3"_s, u"3"_s } }, -1, 1 },
    // No number: nothing applied.
    { "NotANumber", { { u"DEMOPATH"_s, u"/demos"_s }, { u"LIST3"_s, u"abc"_s } }, -1, 0 },
    // An unreadable folder shows no files.
    { "UnreadableFolder", { { u"DEMOPATH"_s, u"/gone"_s }, { u"LIST3"_s, u"1"_s } }, -1, 1 },
    { "UnreadableFolderEmptyPosition", { { u"DEMOPATH"_s, u"/gone"_s }, { u"LIST3"_s, QString() } }, -1, 0 },
};

class StoredDemoPosition : public Startup, public ::testing::WithParamInterface<PositionRow> { };

TEST_P(StoredDemoPosition, IndexesTheDemoFolder)
{
    const PositionRow& row = GetParam();
    store(row.stored);
    run();
    EXPECT_EQ(controls.demoList.selected, row.selected);
    // PWAD and DEH are not stored, so their lists must add no calls and the count is that of LIST3
    // alone.
    EXPECT_EQ(controls.callsOf("selectFilePosition").size(), std::size_t(row.calls));
    // Rows without a call have no selection in the log, so there is no order to compare.
    if (row.calls > 0) {
        EXPECT_LT(
            indexOf(controls.log, "setFolder(DEMOPATH"), indexOf(controls.log, "selectFilePosition(LIST3"))
            << "the position indexes the demo folder's listing, so it comes after the folder";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Startup, StoredDemoPosition, ::testing::ValuesIn(kDemoPositions), rowName<PositionRow>);

// Slots 2 and 5 hold a savegame in /saves; every other entry is the empty-slot line.
const PositionRow kSlots[] = {
    { "Slot5", { { u"SAVEPATH"_s, u"/saves"_s }, { u"SAVEGAMESEL"_s, u"5"_s } }, 5, 1 },
    { "Slot2", { { u"SAVEPATH"_s, u"/saves"_s }, { u"SAVEGAMESEL"_s, u"2"_s } }, 2, 1 },
    // An empty slot: the first one.
    { "EmptySlot3", { { u"SAVEPATH"_s, u"/saves"_s }, { u"SAVEGAMESEL"_s, u"3"_s } }, 0, 1 },
    { "Slot8", { { u"SAVEPATH"_s, u"/saves"_s }, { u"SAVEGAMESEL"_s, u"8"_s } }, 0, 1 },
    { "NotANumber", { { u"SAVEPATH"_s, u"/saves"_s }, { u"SAVEGAMESEL"_s, u"abc"_s } }, 0, 1 },
    // The folder is no longer there.
    { "FolderGone", { { u"SAVEPATH"_s, u"/gone"_s }, { u"SAVEGAMESEL"_s, u"5"_s } }, 0, 1 },
};

class StoredSlot : public Startup, public ::testing::WithParamInterface<PositionRow> { };

TEST_P(StoredSlot, IndexesTheFilledSlotList)
{
    const PositionRow& row = GetParam();
    store(row.stored);
    run();
    const QString folder = row.stored.first().second;
    // Slots are also chosen by text. Position 3 holds the empty-slot line, whose first occurrence
    // is entry 0, so EmptySlot3 expects 0. Unlike the game list, a position past the end, such as
    // 8, also gives 0 and not -1.
    EXPECT_EQ(controls.slotList.selected, row.selected);
    // The stored path must reach the picker, the savegame folder and the slot filling alike, and
    // it is kept unchanged even when the folder no longer exists.
    EXPECT_EQ(controls.pickerFolder, folder);
    EXPECT_EQ(controls.savegameFolder, folder);
    EXPECT_EQ(controls.slotFillFolder, folder);
    EXPECT_GT(indexOf(controls.log, "selectByTextAt(SAVEGAMESEL"), indexOf(controls.log, "FillSavegameSlots"))
        << "the position indexes the filled slot list";
}

INSTANTIATE_TEST_SUITE_P(Startup, StoredSlot, ::testing::ValuesIn(kSlots), rowName<PositionRow>);

TEST_F(Startup, AStoredSlotFolderThatIsGoneShowsEmptySlots)
{
    store({ { u"SAVEPATH"_s, u"/gone"_s } });
    run();
    // A missing folder still gives eight lines, not an empty list, so positions 0 to 7 remain
    // valid.
    EXPECT_EQ(controls.slotList.entries, QStringList(8, GameCatalogue::placeholder()));
}

} // namespace
} // namespace quarn::settings
