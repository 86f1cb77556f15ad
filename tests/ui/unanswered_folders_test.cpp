// The start with folders that cannot be read or do not answer: the window still opens,
// with every folder that answers listed and selected, shows no files for the others
// under their stored texts, keeps those texts through a save, drops a late answer and
// ends at once. A folder that does not answer costs the start one wait of the bound.

#include "window_fixture.h"

#include "core/game_catalogue.h"
#include "settings/save_settings.h"
#include "support/row_name.h"
#include "support/stalled_files.h"
#include "ui/folder_pickers/folder_pickers.h"
#include "ui/widgets/file_list.h"
#include "ui/widgets/folder_read.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace quarn::ui::test {
namespace {

using quarn::test::StalledFiles;

const QString kWads = QStringLiteral("/nas/wads");
const QString kPatches = QStringLiteral("/nas/patches");
const QString kDemos = QStringLiteral("/nas/demos");
const QString kSaves = QStringLiteral("/nas/saves");
// The slot files are looked for under the folder and the platform's separator.
#ifdef Q_OS_WIN
const QString kSlotFolder = QStringLiteral("/nas/saves\\");
#else
const QString kSlotFolder = QStringLiteral("/nas/saves/");
#endif

class UnansweredFolders : public WindowTest {
protected:
    UnansweredFolders()
    {
        // A short bound, which a stalled folder always outlasts; a folder that answers does
        // so at once, and the bound counts from the moment its read began on its thread.
        stalled.files().setReadBound(std::chrono::milliseconds(100));
        for (FakeFiles* disk : { &files, &stalled.files() }) {
            disk->setFiles(u""_s, { u"Doom2.wad"_s }); // the IWADs, looked for by bare name
            disk->setFiles(kWads, { u"a.wad"_s, u"b.wad"_s, u"c.wad"_s });
            disk->setFiles(kPatches, { u"x.deh"_s, u"y.deh"_s });
            disk->setFiles(kDemos, { u"d1.lmp"_s, u"d2.lmp"_s });
            disk->setFiles(kSlotFolder, { u"quarnsv2.dsg"_s });
        }
    }

    // The reads that were given up end once the window has gone.
    void TearDown() override
    {
        WindowTest::TearDown();
        stalled.letGoAll();
    }

    // Every folder with its switch on and a file or slot selected.
    void storeAllFolders()
    {
        ASSERT_TRUE(store.write({ { u"PWAD"_s, u"1"_s }, { u"PWADUSE"_s, u"2"_s }, { u"PWADPATH"_s, kWads },
            { u"DEH"_s, u"1"_s }, { u"DEHUSE"_s, u"1"_s }, { u"DEHPATH"_s, kPatches },
            { u"ENABDEMO"_s, u"1"_s }, { u"OP14"_s, u"1"_s }, { u"LIST3"_s, u"1"_s },
            { u"DEMOPATH"_s, kDemos }, { u"SAVEGAME"_s, u"1"_s }, { u"SAVEGAMESEL"_s, u"2"_s },
            { u"SAVEPATH"_s, kSaves }, { u"Game"_s, u"2"_s } }));
    }

    // A window over the stalled files, started as the program starts it.
    void startStalled()
    {
        window = std::make_unique<MainWindow>(
            platform::Platform { sharedStalled, sharedDrives, sharedProcesses }, store);
        window->start();
    }

    // Shared with the reads, which may outlive the test.
    std::shared_ptr<StalledFiles> sharedStalled = std::make_shared<StalledFiles>();
    StalledFiles& stalled = *sharedStalled;

    FileList& list(const char* name) const { return get<FileList>(QString::fromLatin1(name)); }
    QStringList names(const char* name) const
    {
        QStringList shown;
        for (int i = 0; i < list(name).count(); ++i)
            shown << list(name).nameAt(i);
        return shown;
    }
};

TEST_F(UnansweredFolders, TheWindowOpensWithoutThemAndTheOthersListedAndSelected)
{
    storeAllFolders();
    stalled.stall(kWads);  // never answers while the test runs
    stalled.stall(kDemos); // answers once the window has given up on it
    startStalled();

    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(list("File1").folder(), kWads);
    EXPECT_EQ(list("File1").count(), 0);
    EXPECT_EQ(list("File3").folder(), kDemos);
    EXPECT_EQ(list("File3").count(), 0);
    EXPECT_TRUE(list("File1").isEnabled());
    EXPECT_EQ(names("File2"), QStringList({ u"x.deh"_s, u"y.deh"_s }));
    EXPECT_EQ(list("File2").selectedName(), u"y.deh"_s);
    EXPECT_EQ(get<QComboBox>(u"Combo4"_s).currentText(), u"SaveGame 2"_s);
    EXPECT_EQ(get<QComboBox>(u"Combo1"_s).currentText(), u"DOOM II"_s);

    // The late answer fills its list, with the stored file selected.
    QSignalSpy shown(&list("File3"), &FileList::listingShown);
    stalled.letGo(kDemos);
    while (shown.isEmpty())
        QTest::qWait(10); // under Wine a wait for events alone can miss a post from a thread
    EXPECT_EQ(names("File3"), QStringList({ u"d1.lmp"_s, u"d2.lmp"_s }));
    EXPECT_EQ(list("File3").selectedName(), u"d2.lmp"_s);
    EXPECT_EQ(stalled.callsAbout(kDemos), 1) << "nothing asked the folder again";

    // What "Save Settings" does.
    ASSERT_TRUE(settings::SaveAllSettings(window->values(), store));
    const settings::SettingsStore written(storeFile());
    EXPECT_EQ(written.read(u"PWADPATH"_s, u"absent"_s), kWads);
    EXPECT_EQ(written.read(u"PWADUSE"_s, u"absent"_s), u"2"_s)
        << "the stored position of the folder still out";
    EXPECT_EQ(written.read(u"DEMOPATH"_s, u"absent"_s), kDemos);
    EXPECT_EQ(written.read(u"LIST3"_s, u"absent"_s), u"1"_s);
    EXPECT_EQ(written.read(u"DEHPATH"_s, u"absent"_s), kPatches);
    EXPECT_EQ(written.read(u"DEHUSE"_s, u"absent"_s), u"1"_s);
}

// A game folder that does not answer: the window opens with every game missing, and the
// answer, once it comes, fills the game list with the stored game and level selected.
TEST_F(UnansweredFolders, AGameFolderThatAnswersLateFillsTheGameList)
{
    ASSERT_TRUE(store.write({ { u"Game"_s, u"2"_s }, { u"LEVEL"_s, u"3"_s } }));
    stalled.stall(u""_s);
    startStalled();

    ASSERT_TRUE(window->isVisible());
    auto& games = get<QComboBox>(u"Combo1"_s);
    const QString dash = GameCatalogue::placeholder();
    QStringList shown;
    for (int i = 0; i < games.count(); ++i)
        shown << games.itemText(i);
    EXPECT_EQ(shown, QStringList({ u"(NONE)"_s, dash, dash, dash, dash, dash, dash }));
    EXPECT_FALSE(get(u"Command1"_s).isEnabled());

    stalled.letGo(u""_s);
    while (games.itemText(2) != u"DOOM II"_s)
        QTest::qWait(10); // under Wine a wait for events alone can miss a post from a thread
    EXPECT_EQ(games.currentText(), u"DOOM II"_s);
    EXPECT_EQ(get<QComboBox>(u"Combo2"_s).currentText(), u"MAP04"_s);
    EXPECT_TRUE(get(u"Command1"_s).isEnabled());
}

// A list whose folder cannot be read, or does not answer, writes the stored position of its
// file back unchanged; with its switch off the save leaves that key alone anyway.
struct UnavailableRow {
    const char* name;
    const char* list;
    const char* positionKey;
    QString folder;
    bool stalls;
    bool switchOn;
    const char* expected;
};

void PrintTo(const UnavailableRow& row, std::ostream* out)
{
    *out << row.name << ": " << row.list << " over " << ::testing::PrintToString(row.folder)
         << (row.stalls ? " not answering" : " unreadable") << (row.switchOn ? ", switch on" : ", switch off")
         << ", " << row.positionKey << "=\"" << row.expected << '"';
}

class UnavailableFolderSave : public UnansweredFolders,
                              public ::testing::WithParamInterface<UnavailableRow> { };

TEST_P(UnavailableFolderSave, WritesTheStoredPositionBack)
{
    const UnavailableRow& row = GetParam();
    storeAllFolders();
    const QString switchValue = row.switchOn ? u"1"_s : u"0"_s;
    ASSERT_TRUE(store.write({ { u"PWADUSE"_s, u"2"_s }, { u"DEHUSE"_s, u"1"_s }, { u"LIST3"_s, u"1"_s },
        { u"PWAD"_s, switchValue }, { u"DEH"_s, switchValue } }));
    if (row.stalls)
        stalled.stall(row.folder);
    else
        stalled.files().setFolderFailing(row.folder);
    startStalled();
    ASSERT_EQ(list(row.list).count(), 0);
    ASSERT_EQ(list(row.list).selectedPosition(), -1);

    ASSERT_TRUE(store.write({ { QString::fromLatin1(row.positionKey), u"7"_s } }))
        << "what another save since stored";
    ASSERT_TRUE(settings::SaveAllSettings(window->values(), store));
    EXPECT_EQ(settings::SettingsStore(storeFile()).read(QString::fromLatin1(row.positionKey), u"absent"_s),
        QString::fromLatin1(row.expected));
    // A second save, as Exit makes after Save Settings, writes the same.
    ASSERT_TRUE(settings::SaveAllSettings(window->values(), store));
    EXPECT_EQ(settings::SettingsStore(storeFile()).read(QString::fromLatin1(row.positionKey), u"absent"_s),
        QString::fromLatin1(row.expected));
}

// The position held is the one the start read: 2, 1 and 1. The stored "7" written after
// the start stays when the switch is off, as the save leaves PWADUSE and DEHUSE alone then.
INSTANTIATE_TEST_SUITE_P(Lists, UnavailableFolderSave,
    ::testing::Values(UnavailableRow { "PwadUnreadable", "File1", "PWADUSE", kWads, false, true, "2" },
        UnavailableRow { "PwadNotAnswering", "File1", "PWADUSE", kWads, true, true, "2" },
        UnavailableRow { "PatchUnreadable", "File2", "DEHUSE", kPatches, false, true, "1" },
        UnavailableRow { "PatchNotAnswering", "File2", "DEHUSE", kPatches, true, true, "1" },
        UnavailableRow { "DemoUnreadable", "File3", "LIST3", kDemos, false, true, "1" },
        UnavailableRow { "DemoNotAnswering", "File3", "LIST3", kDemos, true, true, "1" },
        UnavailableRow { "PwadSwitchOff", "File1", "PWADUSE", kWads, true, false, "7" },
        UnavailableRow { "DemoWithPwadAndPatchOff", "File3", "LIST3", kDemos, true, false, "1" }),
    quarn::test::rowName<UnavailableRow>);

// A folder that answers after the bound fills its list then, with the stored file selected
// while its switch is on, for the launch to take; unless the user has chosen another
// folder for the list meanwhile.
TEST_F(UnansweredFolders, ALateFolderFillsItsListWithTheStoredFile)
{
    storeAllFolders();
    stalled.stall(kWads);
    stalled.stall(kPatches);
    startStalled();
    auto* pickers = window->findChild<FolderPickers*>();
    ASSERT_NE(pickers, nullptr);
    stalled.files().setFiles(u"/local/patches"_s, { u"mine.deh"_s });
    emit pickers->folderChosen(PickerKind::Patch, u"/local/patches"_s);
    ASSERT_EQ(names("File2"), QStringList({ u"mine.deh"_s }));

    QSignalSpy shown(&list("File1"), &FileList::listingShown);
    stalled.letGo(kWads);
    stalled.letGo(kPatches);
    while (shown.isEmpty())
        QTest::qWait(10); // under Wine a wait for events alone can miss a post from a thread
    quarn::test::waitUntilEveryReadEnded();
    QCoreApplication::processEvents();
    EXPECT_EQ(names("File1"), QStringList({ u"a.wad"_s, u"b.wad"_s, u"c.wad"_s }));
    EXPECT_EQ(list("File1").selectedName(), u"c.wad"_s);
    EXPECT_EQ(list("File2").folder(), u"/local/patches"_s) << "the folder chosen meanwhile stays";
    EXPECT_EQ(names("File2"), QStringList({ u"mine.deh"_s }));

    // What the launch reads: the file it names, not the empty text that has it refuse with
    // "Error: no PWAD file is selected.".
    const OptionValues values = window->values();
    EXPECT_EQ(values.text(Option::PwadUse), u"c.wad"_s);
    EXPECT_EQ(values.number(Option::PwadUse), 2);
    EXPECT_EQ(values.text(Option::PwadPath), kWads);
}

TEST_F(UnansweredFolders, SavegameSlotsThatDoNotAnswerAreEmptySlots)
{
    storeAllFolders();
    stalled.stall(kSlotFolder);
    startStalled();

    ASSERT_TRUE(window->isVisible());
    auto& slotList = get<QComboBox>(u"Combo4"_s);
    ASSERT_EQ(slotList.count(), 8);
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ(slotList.itemText(slot), GameCatalogue::placeholder()) << slot;
    EXPECT_EQ(slotList.currentIndex(), 0);
    EXPECT_EQ(get<QLabel>(u"Label19"_s).text(), kSaves);
    EXPECT_EQ(list("File1").selectedName(), u"c.wad"_s);
    EXPECT_EQ(list("File3").selectedName(), u"d2.lmp"_s);
    EXPECT_EQ(stalled.callsAbout(kSlotFolder), 1) << "the eight tests are one wait, not eight";
}

// Exit and the frame's close box end the program without waiting for the folder.
TEST_F(UnansweredFolders, TheProgramStillEndsAtOnce)
{
    const std::function<void(MainWindow&)> ends[] {
        [](MainWindow& shown) { shown.findChild<QAbstractButton*>(u"Command4"_s)->click(); },
        [](MainWindow& shown) { shown.close(); },
    };
    for (const auto& end : ends) {
        storeAllFolders();
        stalled.stall(kWads);
        const int asked = stalled.callsAbout(kWads);
        startStalled();
        ASSERT_TRUE(window->isVisible());

        // A watch ends the loop with a failure should the end never come.
        bool watchFired = false;
        QTimer watch;
        watch.setSingleShot(true);
        QObject::connect(&watch, &QTimer::timeout, &watch, [&watchFired] {
            watchFired = true;
            QCoreApplication::exit(1);
        });
        watch.start(60'000);
        QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &watch, [] { QCoreApplication::exit(0); });
        QTimer::singleShot(0, window.get(), [&] { end(*window); });
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_FALSE(watchFired);
        window.reset(); // while the folder still does not answer
        EXPECT_EQ(stalled.callsAbout(kWads), asked + 1);
    }
}

// A later choice of the folder in a picker lists it anew, within the same bound, and a
// failure there keeps what the list showed.
TEST_F(UnansweredFolders, ALaterChoiceInAPickerIsANewBoundedListing)
{
    storeAllFolders();
    stalled.stall(kWads);
    stalled.stall(kSlotFolder);
    startStalled();
    auto* pickers = window->findChild<FolderPickers*>();
    ASSERT_NE(pickers, nullptr);

    emit pickers->folderChosen(PickerKind::Pwad, kWads);
    EXPECT_EQ(stalled.callsAbout(kWads), 2);
    EXPECT_EQ(list("File1").folder(), kWads);
    EXPECT_EQ(list("File1").count(), 0);

    stalled.files().setFolderFailing(u"/gone"_s);
    emit pickers->folderChosen(PickerKind::Pwad, u"/gone"_s);
    EXPECT_EQ(list("File1").folder(), kWads)
        << "a chosen folder that cannot be listed keeps the list as it was";
    stalled.files().setFiles(kPatches, { u"x.deh"_s, u"y.deh"_s, u"z.wad"_s });
    emit pickers->folderChosen(PickerKind::Pwad, kPatches);
    EXPECT_EQ(names("File1"), QStringList({ u"z.wad"_s }));

    emit pickers->folderChosen(PickerKind::Savegame, kSaves);
    EXPECT_EQ(stalled.callsAbout(kSlotFolder), 2);
    EXPECT_EQ(get<QLabel>(u"Label19"_s).text(), kSaves);
    EXPECT_EQ(get<QComboBox>(u"Combo4"_s).itemText(2), GameCatalogue::placeholder());
}

// Folders that cannot be read at all (offline, removed, no permission) keep their stored
// texts too, and the next start that can read them lists them again.
TEST_F(UnansweredFolders, UnreadableStoredFoldersKeepTheirTextsThroughASave)
{
    storeAllFolders();
    for (const QString& folder : { kWads, kPatches, kDemos, kSlotFolder })
        files.setFolderFailing(folder);
    startAfresh();
    for (const auto& [name, folder] :
        { std::pair { "File1", kWads }, std::pair { "File2", kPatches }, std::pair { "File3", kDemos } }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(list(name).folder(), folder);
        EXPECT_EQ(list(name).count(), 0);
        EXPECT_EQ(list(name).selectedPosition(), -1);
    }
    ASSERT_TRUE(settings::SaveAllSettings(window->values(), store));
    {
        const settings::SettingsStore written(storeFile());
        EXPECT_EQ(written.read(u"PWADPATH"_s, u"absent"_s), kWads);
        EXPECT_EQ(written.read(u"DEHPATH"_s, u"absent"_s), kPatches);
        EXPECT_EQ(written.read(u"DEMOPATH"_s, u"absent"_s), kDemos);
        EXPECT_EQ(written.read(u"SAVEPATH"_s, u"absent"_s), kSaves);
    }

    for (const QString& folder : { kWads, kPatches, kDemos, kSlotFolder })
        files.setFolderFailing(folder, false);
    reopenWindow();
    window->start();
    EXPECT_EQ(names("File1"), QStringList({ u"a.wad"_s, u"b.wad"_s, u"c.wad"_s }));
    EXPECT_EQ(names("File2"), QStringList({ u"x.deh"_s, u"y.deh"_s }));
    EXPECT_EQ(names("File3"), QStringList({ u"d1.lmp"_s, u"d2.lmp"_s }));
    EXPECT_EQ(get<QComboBox>(u"Combo4"_s).itemText(2), u"SaveGame 2"_s);
}

} // namespace
} // namespace quarn::ui::test
