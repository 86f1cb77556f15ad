/*
 * Runs the startup against a fake window and a fake file system, with an ini file in a temporary
 * folder as its store, and checks what reaches the controls. A test writes entries with store(),
 * then run() opens that file and passes it to runStartup, which drives the window. The window logs
 * the calls made on it and keeps the resulting state, so tests can compare both the order of steps
 * and their outcome. Each window needs arrangeDisk() before its run, because the listings that
 * stored positions index come from there. Loops over a table take a new window per case but share
 * the fixture's folder and fake files.
 */
#include "settings/startup.h"

#include "core/game_catalogue.h"
#include "huge_list_stores.h"
#include "settings/save_settings.h"
#include "support/fake_option_controls.h"
#include "support/fake_platform.h"
#include "support/qt_print.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace quarn::settings {
namespace {

using test::FakeOptionControls;

// Throws for one name and asks the fake file system for every other.
class ThrowingFor final : public platform::Files {
public:
    // Keeps a reference to files, so the wrapped object has to outlive this one. The name is
    // stored by value.
    ThrowingFor(const platform::Files& files, QString name)
        : m_files(files)
        , m_name(std::move(name))
    {
    }
    // The name is compared alone, whatever the folder. The throw comes before the call is passed
    // on, so the wrapped fake has no record of it.
    std::optional<QString> findFile(const QString& folder, const QString& name) const override
    {
        if (name == m_name)
            throw std::runtime_error("unreadable");
        return m_files.findFile(folder, name);
    }
    std::optional<QStringList> listFiles(const QString& folder, const QString& pattern) const override
    {
        return m_files.listFiles(folder, pattern);
    }
    QString currentFolder() const override { return m_files.currentFolder(); }

private:
    const platform::Files& m_files;
    QString m_name;
};

// The position of the first logged call that starts with prefix; the log's size when none does.
std::ptrdiff_t IndexOf(const std::vector<std::string>& log, const std::string& prefix)
{
    // A prefix leaves out the arguments: "setFolder(DEMOPATH" matches whatever folder text
    // follows. A shorter prefix such as "setFolder" finds the earliest call of that name for any
    // option.
    return std::ranges::find_if(log, [&](const std::string& call) { return call.starts_with(prefix); })
        - log.begin();
}

// Turns options into their key texts, so an order can be compared with plain literals and a
// mismatch prints readable names.
std::vector<std::string> Keys(const std::vector<Option>& options)
{
    std::vector<std::string> keys;
    for (Option option : options)
        keys.emplace_back(entryOf(option).key);
    return keys;
}

// GoogleTest creates a new object for each test, and with it an empty temporary folder, new fake
// files and an untouched window.
class Startup : public ::testing::Test {
protected:
    Startup()
    {
        // All IWADs are present unless a test narrows them, so a stored game position such as 2
        // selects a real game and fills its levels.
        presentIwads(GameCatalogue::PresenceFiles());
        arrangeDisk(controls);
    }

    // The folders as the file system holds them; the same for every run of a test.
    static void arrangeDisk(FakeOptionControls& window)
    {
        // What the lists show before a folder is set. An empty folder text keeps these files in
        // place, so the first run still ends with cur.wad.
        window.pwadList.files = { "cur.wad" };
        window.patchList.files = { "cur.deh" };
        window.demoList.files = { "cur1.lmp", "cur2.lmp" };
        // A folder missing from this map counts as unreadable. Tests use /gone for that, so it
        // must not be added here.
        window.listings = {
            { "/wads", { "a.wad", "b.wad", "c.wad" } },
            { "/patches", { "x.deh", "y.deh" } },
            { "/demos", { "d1.lmp", "d2.lmp", "d3.lmp" } },
        };
        // In /saves, slots 2 and 5 hold a savegame and the other slots show the empty-slot line.
        window.slotFiles = { { "/saves", { 2, 5 } } };
    }

    // The empty folder text means the current folder. The given names replace the earlier set,
    // which is how a test takes back the full set from the constructor.
    void presentIwads(const QStringList& names) { files.setFiles(QString(), names); }

    // Only the path is made here. Until store() or a save writes the file, it doesn't exist, and a
    // run sees a first start.
    QString iniFile() const { return m_dir.path() + QStringLiteral("/Velmarun.ini"); }

    // A store that holds exactly these entries (each case of a table starts afresh).
    void store(const QList<StoreEntry>& entries)
    {
        // Without this, keys of an earlier case would survive: a LIST3 left over from one row
        // would spoil the next row, which expects it to be absent.
        QFile::remove(iniFile());
        // The store lives only in this function, so it is gone before run() opens the same file.
        SettingsStore settings(iniFile());
        ASSERT_TRUE(settings.write(entries));
    }

    // A null withFiles stands for the fixture's own fake files. Another implementation can be
    // passed to make single lookups fail.
    void run(FakeOptionControls& window, const platform::Files* withFiles = nullptr)
    {
        const SettingsStore settings(iniFile());
        runStartup(window, settings, withFiles ? *withFiles : files);
    }
    void run() { run(controls); }

    // The folder and the ini file in it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
    test::FakeFiles files;
    FakeOptionControls controls;
};

TEST(StartupOrder, SwitchesThenChoicesWithTheirTexts)
{
    // A text follows directly on the switch it belongs to: TXT6 after TURBO, TXT5 after TIMER,
    // TXT3 after HEAPSIZE, MAXDEMOPARM after MAXDEMOSIZE.
    EXPECT_EQ(Keys(startupSwitchOrder()),
        (std::vector<std::string> { "PWAD", "NOMONSTERS", "FASTMONSTERS", "RESPAWN", "AVG", "TURBO", "TXT6",
            "TIMER", "TXT5", "NOMMX", "HEAPSIZE", "TXT3", "NOMUS", "NOSFX", "NOTRANS", "DEH", "SAVEGAME",
            "ENABDEMO", "MAXDEMOSIZE", "MAXDEMOPARM", "CloseLauncherOnLaunch", "SaveSettingsOnExit" }));
    // The order of the choices decides the outcome when several of a group are stored as 1,
    // because the last one applied stays selected. OP11 therefore wins over OP2.
    EXPECT_EQ(Keys(startupChoiceOrder()),
        (std::vector<std::string> { "OP1", "OP2", "OP3", "OP4", "OP5", "TXT1", "TXT2", "OP6", "TXT4", "OP7",
            "OP8", "OP9", "OP10", "OP11", "OP12", "OP13", "OP14", "OP15", "OP16" }));
}

// The whole first run, call by call: the order of the steps and the load defaults.
TEST_F(Startup, FirstRunAppliesTheLoadDefaultsInOrder)
{
    run();
    // The comparison is exact, so an added, dropped or moved call fails the test and this list has
    // to change with the startup. Some steps appear twice on purpose of the sequence: OP1, OP9 and
    // SKILL are set early and again when the stored values are applied. PWADUSE and DEHUSE end at
    // isEnabled, as both lists are disabled and get no selection.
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

    // Position 0 is the entry for no game, which has no levels and disables the launch button.
    EXPECT_EQ(controls.gameList.selectedText(), "(NONE)");
    EXPECT_FALSE(controls.launchEnabled);
    EXPECT_TRUE(controls.levelList.entries.isEmpty());
    EXPECT_EQ(controls.skillList.selected, 0);
    EXPECT_EQ(controls.skillList.entries, GameCatalogue::SkillCaptions());
    for (Option option : { Option::Op1, Option::Op9 })
        EXPECT_EQ(controls.number(option), 1) << keyOf(option).toStdString();
    EXPECT_EQ(controls.number(Option::Op13), 0) << "no demo mode after a first run";
    // The file lists still show the current folder, the PWAD and patch lists unselected.
    EXPECT_EQ(controls.pwadList.files, QStringList { "cur.wad" });
    EXPECT_EQ(controls.pwadList.selected, -1);
    EXPECT_EQ(controls.patchList.selected, -1);
    // The demo list has no switch, and its load default is position 0. The other two lists stay at
    // -1 because their switches are off.
    EXPECT_EQ(controls.demoList.selected, 0);
    EXPECT_FALSE(controls.controlEnabled("File1"));
    // With no savegame folder stored, all eight slots show the empty-slot line and the first one
    // is selected.
    EXPECT_EQ(controls.slotList.entries, QStringList(8, GameCatalogue::placeholder()));
    EXPECT_EQ(controls.slotList.selected, 0);
    // The startup makes no call for this option, so its text stays as the window created it.
    EXPECT_EQ(controls.text(Option::Text8), "");
    // Reading leaves no store behind.
    EXPECT_FALSE(QFile::exists(iniFile()));
}

// The four folders are read ahead, side by side, as soon as their texts are read: before
// any list is touched, each under its stored text.
TEST_F(Startup, ReadsTheStoredFoldersAheadOfEveryUse)
{
    store({ { "PWADPATH", "/wads" }, { "DEHPATH", "/patches" }, { "SAVEPATH", "/saves" },
        { "DEMOPATH", "/demos" } });
    run();
    const std::vector<std::string> ahead {
        "readFolderAhead(PWADPATH, \"/wads\")",
        "readFolderAhead(DEHPATH, \"/patches\")",
        "readFolderAhead(SAVEPATH, \"/saves\")",
        "readFolderAhead(DEMOPATH, \"/demos\")",
    };
    EXPECT_EQ(controls.callsOf("readFolderAhead"), ahead);
    // The read-ahead has to begin directly after the game list and, by the next check, end
    // directly before the first setFolder. With the four calls compared above, this fixes the
    // whole stretch.
    EXPECT_EQ(IndexOf(controls.log, "readFolderAhead(PWADPATH"), IndexOf(controls.log, "fillGameList") + 1);
    EXPECT_EQ(IndexOf(controls.log, "readFolderAhead(DEMOPATH") + 1, IndexOf(controls.log, "setFolder"));
    // Reading ahead must not change what is shown later: the list has the stored folder's files,
    // no longer those of the current folder.
    EXPECT_EQ(controls.demoList.files, QStringList({ "d1.lmp", "d2.lmp", "d3.lmp" }));
    EXPECT_EQ(controls.slotFillFolder, "/saves");
}

TEST_F(Startup, GameListFollowsTheIwadsPresent)
{
    // The presence test of Doom2f.wad throws: it counts as missing and the others still run.
    presentIwads({ "Doom2.wad", "Doom2f.wad", "Tnt.wad", "Plutonia.wad" });
    // The fake holds Doom2f.wad, so its placeholder below can come only from the exception.
    const ThrowingFor throwing(files, "Doom2f.wad");
    run(controls, &throwing);

    const QString dash = GameCatalogue::placeholder();
    // A missing game keeps its place as a placeholder instead of closing the gap, so a stored
    // position means the same game whichever IWADs are present.
    EXPECT_EQ(controls.gameList.entries,
        QStringList({ "(NONE)", dash, "DOOM II", dash, dash, "Final DOOM - Plutonia", "Final DOOM - TNT" }));
    QStringList asked;
    for (const auto& call : files.findCalls()) {
        EXPECT_EQ(call.folder, "") << "IWADs are looked for in the current folder";
        asked << call.name;
    }
    // ThrowingFor threw before passing this lookup on, so the fake did not record it. Putting the
    // name back at index 2 gives the full order, and shows that the lookups after the exception
    // still took place.
    asked.insert(2, "Doom2f.wad");
    EXPECT_EQ(asked, GameCatalogue::PresenceFiles());
}

// A stored position with the selection, the size of the level list and the state of the launch
// button that it must produce.
struct GameCase {
    const char* stored;
    int selected;
    int levelCount;
    bool launchEnabled;
};

TEST_F(Startup, StoredGamePosition)
{
    // Only DOOM II is present: positions 1 and 3 to 6 are placeholders.
    presentIwads({ "Doom2.wad" });
    // The list has positions 0 to 6, so 7 and -1 are refused and change nothing, while "abc" and
    // "40000" read as 0 and select the entry for no game. The two kinds differ in the button: the
    // first leaves it enabled, the second disables it.
    const GameCase cases[] = {
        { "2", 2, 32, true },
        { "4", 1, 36, false }, // a placeholder selects the first placeholder, with its game's levelList
        { "0", 0, 0, false },
        { "abc", 0, 0, false },
        { "7", -1, 0, true }, // outside the list: no selection, no levelList, the button as it started
        { "-1", -1, 0, true },
        { "40000", 0, 0, false },
    };
    for (const GameCase& c : cases) {
        // A new window per case is needed, since a refused position leaves the controls as they
        // are and would show the previous case's selection.
        FakeOptionControls window;
        arrangeDisk(window);
        store({ { "Game", c.stored } }); // written as the save does, read back under "GAME"
        run(window);
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(window.gameList.selected, c.selected);
        EXPECT_EQ(window.levelList.entries.size(), c.levelCount);
        EXPECT_EQ(window.levelList.selected, c.levelCount > 0 ? 0 : -1);
        EXPECT_EQ(window.launchEnabled, c.launchEnabled);
    }
}

// Stored positions on one side, the texts they must show on the other.
struct ListCase {
    const char* level;
    const char* skill;
    QString levelShown;
    QString skillShown;
};

TEST_F(Startup, StoredLevelAndSkillIndexTheirLists)
{
    // Positions count from 0, so "6" is MAP07 and "31" is MAP32. With 32 levels and five skills,
    // "32" and "5" are the first values past the end.
    const ListCase cases[] = {
        { "6", "3", "MAP07", "Ultra-Violence" },
        { "31", "4", "MAP32", "Nightmare" },
        { "32", "5", "MAP01", "I'm too young to die" }, // beyond the lists: first level and skill stay
        { "-1", "-1", "MAP01", "I'm too young to die" },
        { "x", "", "MAP01", "I'm too young to die" },
    };
    for (const ListCase& c : cases) {
        FakeOptionControls window;
        arrangeDisk(window);
        // DOOM II is stored with each case because the level list is filled from the selected
        // game. Without it there would be no level to show.
        store({ { "Game", "2" }, { "LEVEL", c.level }, { "SKILL", c.skill } });
        run(window);
        SCOPED_TRACE(std::string(c.level) + "/" + c.skill);
        EXPECT_EQ(window.levelList.selectedText(), c.levelShown);
        EXPECT_EQ(window.skillList.selectedText(), c.skillShown);
    }
}

// A null position means that the key is not stored at all, which differs from an empty text.
struct FileListCase {
    const char* switchValue;
    const char* position;
    bool enabled;
    int selected;
};

// PWAD with PWADUSE and DEH with DEHUSE: a file position applies only when its switch came
// back as 1, and only when the list has it.
TEST_F(Startup, StoredFileSelectionNeedsItsSwitch)
{
    // Position 1 is in both lists, the three files of /wads and the two of /patches, and position
    // 3 is in neither. The expected results therefore hold for both kinds.
    const FileListCase cases[] = {
        { "1", "1", true, 1 }, { "1", "-1", true, -1 },
        { "1", nullptr, true, -1 }, // absent: the load default "-1" selects nothing
        { "1", "3", true, -1 },     // beyond the end of the list
        { "1", "-2", true, -1 }, { "0", "2", false, -1 },
        { "2", "2", false, -1 }, // greyed leaves the list disabled
        { "5", "1", false, -1 }, // not a check box value: the switch stays off
    };
    // Collects what differs between the two file lists: their keys, their folder, the window
    // member to look at and the name of the control.
    struct Kind {
        const char* box;
        const char* use;
        const char* folder;
        const char* path;
        Option useOption;
        FakeOptionControls::FileList FakeOptionControls::*list;
        const char* control;
    };
    const Kind kinds[] = {
        { "PWAD", "PWADUSE", "PWADPATH", "/wads", Option::PwadUse, &FakeOptionControls::pwadList, "File1" },
        { "DEH", "DEHUSE", "DEHPATH", "/patches", Option::DehUse, &FakeOptionControls::patchList, "File2" },
    };
    // Two kinds and eight cases give sixteen runs, each on a new window and a rewritten store.
    for (const Kind& kind : kinds) {
        for (const FileListCase& c : cases) {
            FakeOptionControls window;
            arrangeDisk(window);
            QList<StoreEntry> stored { { kind.box, c.switchValue }, { kind.folder, kind.path } };
            // StoreEntry takes a text, so a null position has to be skipped here rather than
            // passed on.
            if (c.position)
                stored.append(StoreEntry { kind.use, c.position });
            store(stored);
            run(window);
            SCOPED_TRACE(std::string(kind.box) + " " + c.switchValue + ", position "
                + (c.position ? c.position : "absent"));
            EXPECT_EQ(window.controlEnabled(kind.control), c.enabled);
            // The stored folder is shown even when the switch is off, so turning the switch on
            // later finds the right files.
            EXPECT_EQ((window.*kind.list).folder, kind.path);
            EXPECT_EQ((window.*kind.list).selected, c.selected);
            // The call for LIST3 makes one, and an enabled list adds its own. A position beyond
            // the end still counts, because the list itself refuses it.
            EXPECT_EQ(window.callsOf("selectFilePosition").size(), c.enabled ? 2u : 1u)
                << "LIST3 is always applied";
        }
    }
}

// The same stored text read as a check box value and as a number in a text field.
struct NumberCase {
    const char* stored;
    int switchValue;
    QString text;
};

TEST_F(Startup, StoredNumbersThroughSwitchesAndTexts)
{
    // Check boxes know 0, 1 and 2, so "3" and "-1" turn into 0 there but stay as they are in a
    // text. Blanks and leading zeros vanish because the text is written from the number. "40000"
    // does not fit 16 bits and gives 0 in both readings.
    const NumberCase cases[] = {
        { "1", 1, "1" },
        { "2", 2, "2" },
        { "0", 0, "0" },
        { " 1 ", 1, "1" },
        { "3", 0, "3" },
        { "-1", 0, "-1" },
        { "abc", 0, "0" },
        { "0100", 0, "100" },
        { "40000", 0, "0" },
        { "", 0, "0" }, // stored empty is not the load default
        { "1.5", 2, "2" },
    };
    for (const NumberCase& c : cases) {
        FakeOptionControls window;
        arrangeDisk(window);
        // Two switches and three texts share the value. TXT4 is applied among the choices and the
        // others among the switches, so both passes are covered.
        store({ { "NOMONSTERS", c.stored }, { "SaveSettingsOnExit", c.stored }, { "TXT6", c.stored },
            { "MAXDEMOPARM", c.stored }, { "TXT4", c.stored } });
        run(window);
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(window.number(Option::NoMonsters), c.switchValue);
        EXPECT_EQ(window.number(Option::SaveSettingsOnExit), c.switchValue);
        // With "" stored, this is "0". If the key were absent, the load default "100" would appear
        // instead.
        EXPECT_EQ(window.text(Option::Txt6), c.text);
        EXPECT_EQ(window.text(Option::MaxDemoParm), c.text);
        EXPECT_EQ(window.text(Option::Txt4), c.text);
    }
}

TEST_F(Startup, StoredSwitchesRunTheirRules)
{
    // A restored switch must affect other controls in the way a click does. DEH is stored as 2 to
    // cover the greyed state too.
    store({ { "SAVEGAME", "1" }, { "ENABDEMO", "1" }, { "DEH", "2" } });
    run();
    EXPECT_TRUE(controls.controlEnabled("Combo4"));
    for (const char* control :
        { "Option13", "Option14", "Option15", "Option16", "Text8", "File3", "Command8" })
        EXPECT_TRUE(controls.controlEnabled(control)) << control;
    // Greyed is kept as 2 and not reduced to 0, yet it doesn't enable the patch list.
    EXPECT_EQ(controls.number(Option::Deh), 2);
    EXPECT_FALSE(controls.controlEnabled("File2"));
    EXPECT_FALSE(controls.controlEnabled("File1"));
}

struct ChoiceCase {
    const char* name;
    QList<StoreEntry> stored;
    // Includes members that are selected by load default: Op1 and Op9 are expected wherever
    // nothing stored displaces them.
    std::set<Option> selected; // every other choice ends deselected
};

TEST_F(Startup, StoredChoicesLastSelectedMemberWins)
{
    // OP1 comes back as 1 when its key is absent, so a group with no selection needs explicit
    // zeros for all seven members.
    const QList<StoreEntry> noScreenSize { { "OP1", "0" }, { "OP2", "0" }, { "OP3", "0" }, { "OP4", "0" },
        { "OP5", "0" }, { "OP11", "0" }, { "OP12", "0" } };
    // Members are applied in a fixed order and each selection releases the others of its group. In
    // "OP2 and OP11", OP1 is selected by default, OP2 replaces it and OP11 replaces OP2. In "demo
    // modes", OP15 replaces OP13 without touching the other two groups.
    const ChoiceCase cases[] = {
        { "nothing stored", {}, { Option::Op1, Option::Op9 } },
        { "all screen sizes 0", noScreenSize, { Option::Op9 } },
        { "OP2 and OP11", { { "OP2", "1" }, { "OP11", "1" } }, { Option::Op11, Option::Op9 } },
        { "custom in both groups", { { "OP1", "0" }, { "OP5", "1" }, { "OP6", "1" }, { "OP9", "0" } },
            { Option::Op5, Option::Op6 } },
        { "stored number other than 1", { { "OP4", "-3" }, { "OP10", "abc" } },
            { Option::Op4, Option::Op9 } },
        { "demo modes", { { "OP13", "1" }, { "OP15", "1" } }, { Option::Op15, Option::Op1, Option::Op9 } },
        { "every bit depth 0",
            { { "OP6", "0" }, { "OP7", "0" }, { "OP8", "0" }, { "OP9", "0" }, { "OP10", "0" } },
            { Option::Op1 } },
    };
    for (const ChoiceCase& c : cases) {
        FakeOptionControls window;
        arrangeDisk(window);
        store(c.stored);
        run(window);
        SCOPED_TRACE(c.name);
        // Going through the whole option table also catches a choice that stayed selected although
        // a later one should have released it.
        for (const OptionEntry& entry : kOptions) {
            if (entry.kind == OptionKind::Choice) {
                EXPECT_EQ(window.number(entry.id), c.selected.contains(entry.id) ? 1 : 0) << entry.key;
            }
        }
    }
}

// Used for the demo list and for the savegame slots. The folder has to be the first stored entry,
// because the slot test reads it from there.
struct PositionCase {
    QList<StoreEntry> stored;
    int selected;
    int calls; // how often the list was asked to select
};

TEST_F(Startup, StoredDemoPositionIndexesTheDemoFolder)
{
    // /demos lists three files, so "2" is the last one. "-1" and "3" are both passed to the list
    // and select nothing, whereas "abc" and "" are dropped before the list is asked.
    const PositionCase cases[] = {
        { { { "DEMOPATH", "/demos" }, { "LIST3", "2" } }, 2, 1 },
        { { { "DEMOPATH", "/demos" } }, 0, 1 }, // the load default, the first demo
        { { { "DEMOPATH", "/demos" }, { "LIST3", "-1" } }, -1, 1 },
        { { { "DEMOPATH", "/demos" }, { "LIST3", "3" } }, -1, 1 },   // beyond the listing
        { { { "DEMOPATH", "/demos" }, { "LIST3", "abc" } }, -1, 0 }, // no number: nothing applied
        { { { "DEMOPATH", "/gone" }, { "LIST3", "1" } }, -1, 1 },    // an unreadable folder shows no files
        { { { "DEMOPATH", "/gone" }, { "LIST3", "" } }, -1, 0 },
    };
    for (const PositionCase& c : cases) {
        FakeOptionControls window;
        arrangeDisk(window);
        store(c.stored);
        run(window);
        SCOPED_TRACE(c.stored.last().first.toStdString() + "=" + c.stored.last().second.toStdString());
        EXPECT_EQ(window.demoList.selected, c.selected);
        // PWAD and DEH are not stored, so LIST3 is the only source of these calls. Their number
        // tells a refused position from one that was not applied, since both end at -1.
        EXPECT_EQ(window.callsOf("selectFilePosition").size(), std::size_t(c.calls));
        // A case that expects no selection has no order to compare.
        if (c.calls > 0) {
            EXPECT_LT(
                IndexOf(window.log, "setFolder(DEMOPATH"), IndexOf(window.log, "selectFilePosition(LIST3"))
                << "the position indexes the demo folder's listing, so it comes after the folder";
        }
    }
}

TEST_F(Startup, StoredSlotIndexesTheFilledSlotList)
{
    // Slots 2 and 5 hold a savegame in /saves; every other entry is the empty-slot line.
    const PositionCase cases[] = {
        { { { "SAVEPATH", "/saves" }, { "SAVEGAMESEL", "5" } }, 5, 1 },
        { { { "SAVEPATH", "/saves" }, { "SAVEGAMESEL", "2" } }, 2, 1 },
        { { { "SAVEPATH", "/saves" }, { "SAVEGAMESEL", "3" } }, 0, 1 }, // an empty slot: the first one
        { { { "SAVEPATH", "/saves" }, { "SAVEGAMESEL", "8" } }, 0, 1 },
        { { { "SAVEPATH", "/saves" }, { "SAVEGAMESEL", "abc" } }, 0, 1 },
        { { { "SAVEPATH", "/gone" }, { "SAVEGAMESEL", "5" } }, 0, 1 }, // folder no longer there
    };
    // The stored slot becomes the text at its position, and the first entry with that text is
    // selected. For slot 3 that text is the empty-slot line, which entry 0 also shows, so the
    // selection lands on 0.
    for (const PositionCase& c : cases) {
        FakeOptionControls window;
        arrangeDisk(window);
        store(c.stored);
        run(window);
        const QString folder = c.stored.first().second;
        SCOPED_TRACE(folder.toStdString() + " slot " + c.stored.last().second.toStdString());
        EXPECT_EQ(window.slotList.selected, c.selected);
        // All three users of the savegame folder must get the stored text unchanged, also when the
        // folder can't be read.
        EXPECT_EQ(window.pickerFolder, folder);
        EXPECT_EQ(window.savegameFolder, folder);
        EXPECT_EQ(window.slotFillFolder, folder);
        EXPECT_GT(IndexOf(window.log, "selectByTextAt(SAVEGAMESEL"), IndexOf(window.log, "fillSavegameSlots"))
            << "the position indexes the filled slot list";
    }
    // A window of its own keeps the last case's slot list out of this check, which stores a folder
    // without a slot number.
    FakeOptionControls gone;
    arrangeDisk(gone);
    store({ { "SAVEPATH", "/gone" } });
    run(gone);
    EXPECT_EQ(gone.slotList.entries, QStringList(8, GameCatalogue::placeholder()));
}

// A previous run's save comes back whole.
TEST_F(Startup, RestoresEverySavedOption)
{
    // The first window starts on load defaults, as the temporary folder has no store yet. It then
    // plays the part of a user changing options before the save.
    FakeOptionControls before;
    arrangeDisk(before);
    run(before);
    // Positions are picked further down from the files of these folders, so the folders have to be
    // open by then. The slot list needs its fill for the same reason: slot 5 gets its own text
    // only through it.
    before.setFolder(Option::PwadPath, "/wads");
    before.setFolder(Option::DehPath, "/patches");
    before.setFolder(Option::DemoPath, "/demos");
    before.setFolder(Option::SavePath, "/saves");
    before.fillSavegameSlots("/saves");
    // With Pwad or Deh off, the next start would leave the matching file position unapplied, and
    // the comparison would fail.
    for (Option option : { Option::Pwad, Option::NoMonsters, Option::Turbo, Option::Deh, Option::Savegame,
             Option::EnabDemo, Option::MaxDemoSize, Option::CloseLauncherOnLaunch })
        before.click(option, 1);
    // One member of each group is chosen: a custom screen size, a bit depth and a demo mode. None
    // of them is a load default, so a value that was not restored shows.
    for (Option option : { Option::Op5, Option::Op7, Option::Op15 })
        before.choose(option);
    before.type(Option::Txt6, "150");
    before.type(Option::Txt1, "1280");
    before.type(Option::Txt2, "-960");
    before.type(Option::MaxDemoParm, "512");
    // Selecting the game fills the level list, so the level can be selected only after it.
    before.selectByTextAt(Option::Game, 2);
    before.selectByTextAt(Option::Level, 6);
    before.selectByTextAt(Option::Skill, 3);
    before.selectByTextAt(Option::SavegameSel, 5);
    before.selectFilePosition(Option::PwadUse, 2);
    before.selectFilePosition(Option::DehUse, 1);
    before.selectFilePosition(Option::List3, 1);
    // Taken before the save, so the comparison is with what the window held and not with what the
    // file made of it.
    const OptionValues saved = before.values();
    {
        SettingsStore settings(iniFile());
        ASSERT_TRUE(SaveAllSettings(saved, settings));
    }

    // Nothing but the ini file links this window to the first one, so equal values must have come
    // through the store.
    FakeOptionControls after;
    arrangeDisk(after);
    run(after);
    const OptionValues restored = after.values();
    for (const OptionEntry& entry : kOptions) {
        if (entry.kind == OptionKind::FreeText)
            continue;
        // Comparing the position and the text shows whether a list came back to the same entry and
        // whether that entry has the same name.
        EXPECT_EQ(restored.number(entry.id), saved.number(entry.id)) << entry.key;
        EXPECT_EQ(restored.text(entry.id), saved.text(entry.id)) << entry.key;
    }
    // These literals rule out that both windows agree merely because neither has a selection.
    EXPECT_EQ(restored.text(Option::Level), "MAP07");
    EXPECT_EQ(restored.text(Option::PwadUse), "c.wad");
}

// A folder of 33,000 WADs once saved PWADUSE=32768, which the next start read as 0 and
// launched the first file instead.
TEST_F(Startup, FilePositionsBeyondSixteenBitsNameTheSameFileAfterARestart)
{
    QStringList many;
    // The padding keeps names and positions in step: entry 32999 is m32999.
    for (int i = 0; i < 33000; ++i)
        many << QStringLiteral("m%1").arg(i, 5, 10, QLatin1Char('0'));
    // The long list replaces the short ones, so it has to be put in after arrangeDisk(), which
    // assigns the whole map.
    const auto withMany = [&many](FakeOptionControls& window) {
        arrangeDisk(window);
        for (const char* folder : { "/wads", "/patches", "/demos" })
            window.listings[QString::fromLatin1(folder)] = many;
    };
    // The values lie on both sides of the signed 16-bit limit: the last that fits, the first that
    // doesn't, and the end of the list.
    for (const int position : { 32767, 32768, 32999 }) {
        SCOPED_TRACE(position);
        FakeOptionControls before;
        withMany(before);
        // In later passes the store already holds the previous position, so this window starts
        // from that one and is then moved to the new one.
        run(before);
        before.setFolder(Option::PwadPath, "/wads");
        before.setFolder(Option::DehPath, "/patches");
        before.setFolder(Option::DemoPath, "/demos");
        // Both switches must be saved as 1 for the two file positions to be applied again. The
        // demo list needs none.
        before.click(Option::Pwad, 1);
        before.click(Option::Deh, 1);
        for (Option list : { Option::PwadUse, Option::DehUse, Option::List3 })
            before.selectFilePosition(list, position);
        {
            SettingsStore settings(iniFile());
            ASSERT_TRUE(SaveAllSettings(before.values(), settings));
        }

        FakeOptionControls after;
        withMany(after);
        run(after);
        const QString name = many.at(position);
        EXPECT_EQ(after.pwadList.selected, position);
        EXPECT_EQ(after.patchList.selected, position);
        EXPECT_EQ(after.demoList.selected, position);
        // The position could be right in a list that was filled differently, so the file name is
        // checked as well.
        EXPECT_EQ(after.values().text(Option::PwadUse), name);
        EXPECT_EQ(after.values().text(Option::List3), name);
    }
}

TEST_F(Startup, OnlyReadsTheStore)
{
    // "abc" is shown as 0 in the window, so the file would change if the startup wrote its values
    // back.
    store({ { "PWAD", "1" }, { "Game", "2" }, { "TXT6", "abc" }, { "SAVEPATH", "/saves" } });
    const QDir folder(m_dir.path());
    // Hidden entries are included, so a lock or temporary file left beside the store is noticed
    // too.
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QFile file(iniFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    const QDateTime modified = QFileInfo(file).lastModified();
    // Closed before the run, so the startup opens the file on its own. The second open then reads
    // from the beginning again.
    file.close();

    run();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QFileInfo(file).lastModified(), modified);
    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
}

// The ASSERT macros need a function that returns void. On failure they leave this function only,
// and the test goes on with the failure noted.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A name for the trace and a function that puts the broken file at the given path. The function
// pointer accepts only lambdas without captures.
struct BrokenStore {
    const char* name;
    void (*make)(const QString& iniFile);
};

// Whatever the file holds, the window opens as on a first run.
TEST_F(Startup, BrokenStoreGivesTheLoadDefaults)
{
    // This run has no store at all, and its log is the measure for all the broken ones.
    FakeOptionControls firstRun;
    arrangeDisk(firstRun);
    run(firstRun);

    const BrokenStore cases[] = {
        { "empty",
            [](const QString& ini) {
                // Opening for writing creates the file with no bytes in it, and the destructor
                // closes it at the end of the lambda.
                QFile f(ini);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            } },
        { "binary garbage",
            [](const QString& ini) {
                QByteArray bytes;
                // The multiplier is odd, so any 256 steps in a row give each byte value once. The
                // content covers zero bytes, line ends and values above 127, and is the same in
                // every run.
                for (int i = 0; i < 4096; ++i)
                    bytes.append(char((i * 151 + 17) % 256));
                QFile f(ini);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(bytes);
            } },
        { "unreadable (a folder in its place)", [](const QString& ini) { ASSERT_TRUE(QDir().mkpath(ini)); } },
        // The game and skill positions as lists that declare billions of items: Qt gives
        // up on them, and they read as empty texts, that is position 0.
        { "a huge list of variants", [](const QString& ini) { writeFile(ini, hugeListStore()); } },
        { "huge lists of strings", [](const QString& ini) { writeFile(ini, hugeStringListsStore()); } },
    };
    for (const BrokenStore& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory per case is needed, because one maker leaves a folder under the ini file's
        // name, where the next could not create a file.
        QTemporaryDir dir;
        const QString ini = dir.path() + QStringLiteral("/Velmarun.ini");
        c.make(ini);
        FakeOptionControls window;
        arrangeDisk(window);
        // Called without run(), which would open the fixture's path and not the broken file.
        const SettingsStore settings(ini);
        runStartup(window, settings, files);
        // Equal logs mean that no step was skipped and no other value applied. The two checks
        // below look at the resulting state as well.
        EXPECT_EQ(window.log, firstRun.log);
        EXPECT_EQ(window.text(Option::Txt6), "100");
        EXPECT_EQ(window.number(Option::Op1), 1);
    }
}

// Every call the startup makes may fail on its own; each failure is skipped and every
// later step still runs, so the calls are the same as in an undisturbed run.
TEST_F(Startup, EveryFailingStepIsSkipped)
{
    // Values away from the load defaults make a lost option visible. PWAD and DEH are not stored,
    // so their lists stay disabled and a failing setSwitch can't change which calls follow.
    store({ { "Game", "2" }, { "LEVEL", "6" }, { "TXT6", "150" }, { "OP11", "1" }, { "DEMOPATH", "/demos" },
        { "LIST3", "1" }, { "SAVEPATH", "/saves" }, { "SAVEGAMESEL", "5" }, { "NOMONSTERS", "1" } });
    FakeOptionControls undisturbed;
    arrangeDisk(undisturbed);
    run(undisturbed);

    // Each pass breaks one call, counted from 0 in the order of the undisturbed log. The failing
    // call is expected in the log too, so the fake has to log before it throws.
    for (int call = 0; call < int(undisturbed.log.size()); ++call) {
        FakeOptionControls window;
        arrangeDisk(window);
        window.throwAtCall = call;
        EXPECT_NO_THROW(run(window));
        EXPECT_EQ(window.log, undisturbed.log) << "failing call " << undisturbed.log[std::size_t(call)];
    }

    // A failing game list fill leaves the game list empty; the options are restored all the same.
    FakeOptionControls window;
    arrangeDisk(window);
    // The first call of a run is fillGameList, so this breaks the step that comes before any
    // option is applied.
    window.throwAtCall = 0;
    run(window);
    EXPECT_TRUE(window.gameList.entries.isEmpty());
    EXPECT_EQ(window.text(Option::Txt6), "150");
    EXPECT_EQ(window.number(Option::Op11), 1);
    // The slot comes near the end of the startup, so its value shows that the run went on to the
    // last steps.
    EXPECT_EQ(window.slotList.selected, 5);
}

} // namespace
} // namespace quarn::settings
