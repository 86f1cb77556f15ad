// The three file lists: a folder's matching files as the platform lists them, a selected
// position (-1 for none) and the selected name ("" for none).

#include "window_fixture.h"

#include "support/stalled_files.h"
#include "ui/folder_pickers/folder_pickers.h"
#include "ui/widgets/file_list.h"
#include "ui/widgets/folder_read.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace quarn::ui::test {
namespace {

class FileListTest : public ::testing::Test {
protected:
    FileListTest()
    {
        files.setFiles(files.currentFolder(), { u"b.wad"_s, u"A.WAD"_s, u"readme.txt"_s });
        files.setFiles(u"/wads"_s, { u"map01.wad"_s, u"map02.wad"_s, u"map03.wad"_s });
        files.setFolderFailing(u"/unreadable"_s);
        list.setSource(sharedFiles, u"*.wad"_s);
    }

    QStringList names() const
    {
        QStringList shown;
        for (int i = 0; i < list.count(); ++i)
            shown << list.nameAt(i);
        return shown;
    }

    std::shared_ptr<FakeFiles> sharedFiles = std::make_shared<FakeFiles>();
    FakeFiles& files = *sharedFiles;
    FileList list;
};

TEST_F(FileListTest, ShowsTheCurrentFolderWhenCreated)
{
    EXPECT_EQ(list.folder(), files.currentFolder());
    EXPECT_EQ(names(), QStringList({ u"A.WAD"_s, u"b.wad"_s }));
    EXPECT_EQ(list.selectedPosition(), -1);
    EXPECT_EQ(list.selectedName(), u""_s);
}

TEST_F(FileListTest, AFolderThatCannotBeListedLeavesTheListAsItWas)
{
    ASSERT_TRUE(list.selectPosition(1));
    for (const QString& folder : { u"/unreadable"_s, u""_s }) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_FALSE(list.setFolder(folder));
        EXPECT_EQ(list.folder(), files.currentFolder());
        EXPECT_EQ(names(), QStringList({ u"A.WAD"_s, u"b.wad"_s }));
        EXPECT_EQ(list.selectedName(), u"b.wad"_s);
    }
}

TEST_F(FileListTest, ANewFolderShowsItsFilesWithNothingSelected)
{
    ASSERT_TRUE(list.selectPosition(0));
    EXPECT_TRUE(list.setFolder(u"/wads"_s));
    EXPECT_EQ(list.folder(), u"/wads"_s);
    EXPECT_EQ(names(), QStringList({ u"map01.wad"_s, u"map02.wad"_s, u"map03.wad"_s }));
    EXPECT_EQ(list.selectedPosition(), -1);
}

// A folder the settings name: one that cannot be listed shows no files and stays the
// list's folder, so that a save keeps it; the empty text still names no folder.
struct RestoreRow {
    const char* folder;
    bool listed;
    const char* folderAfter; // nullptr: the current folder, as before
    QStringList names;
};

TEST_F(FileListTest, AStoredFolderIsKeptWhetherOrNotItCanBeListed)
{
    const RestoreRow rows[] {
        { "/wads", true, "/wads", { u"map01.wad"_s, u"map02.wad"_s, u"map03.wad"_s } },
        { "/unreadable", false, "/unreadable", {} },
        { "", false, nullptr, { u"A.WAD"_s, u"b.wad"_s } },
    };
    for (const RestoreRow& row : rows) {
        SCOPED_TRACE(row.folder);
        FileList restored;
        restored.setSource(sharedFiles, u"*.wad"_s);
        ASSERT_TRUE(restored.selectPosition(1));
        EXPECT_EQ(restored.restoreFolder(QString::fromLatin1(row.folder)), row.listed);
        EXPECT_EQ(restored.folder(),
            row.folderAfter ? QString::fromLatin1(row.folderAfter) : files.currentFolder());
        QStringList shown;
        for (int i = 0; i < restored.count(); ++i)
            shown << restored.nameAt(i);
        EXPECT_EQ(shown, row.names);
        EXPECT_EQ(restored.selectedPosition(), row.folderAfter ? -1 : 1);
    }
}

// A listing started ahead is the one the same folder takes; another folder lists its own.
TEST_F(FileListTest, AListingStartedAheadServesItsOwnFolderOnce)
{
    const qsizetype before = files.listedFolders().size();
    list.listAhead(u"/wads"_s);
    EXPECT_TRUE(list.setFolder(u"/wads"_s));
    EXPECT_EQ(files.listedFolders().mid(before), QStringList({ u"/wads"_s }));
    EXPECT_EQ(names(), QStringList({ u"map01.wad"_s, u"map02.wad"_s, u"map03.wad"_s }));

    // Taken once: the next showing of the folder lists it again and sees what changed.
    files.addFile(u"/wads"_s, u"map04.wad"_s);
    EXPECT_TRUE(list.setFolder(u"/wads"_s));
    EXPECT_EQ(list.count(), 4);

    list.listAhead(u"/wads"_s);
    EXPECT_TRUE(list.setFolder(files.currentFolder()));
    EXPECT_EQ(list.folder(), files.currentFolder());
    EXPECT_EQ(names(), QStringList({ u"A.WAD"_s, u"b.wad"_s })) << "not the listing started ahead for /wads";

    // The listing given up for /wads may still be going on; it shares these files.
}

// A list over files whose folders answer when the test lets them, and that is told when a
// late listing shows.
class LateFileListTest : public ::testing::Test {
protected:
    LateFileListTest()
    {
        stalled.files().setFiles(u"/nas/wads"_s, { u"a.wad"_s, u"b.wad"_s, u"c.wad"_s });
        stalled.files().setFiles(u"/wads"_s, { u"map01.wad"_s, u"map02.wad"_s });
        stalled.files().setFolderFailing(u"/unplugged"_s);
        list.setSource(sharedStalled, u"*.wad"_s);
    }
    ~LateFileListTest() override { stalled.letGoAll(); }

    // Returns once a late listing or a refresh has shown, however long the folder takes.
    void waitUntilShown()
    {
        while (shown.isEmpty())
            QTest::qWait(10); // under Wine a wait for events alone can miss a post from a thread
        shown.removeFirst();
    }
    // A restore that gives up on the folder at once: the folders that stall answer only
    // once let go, while the others keep the test program's generous bound.
    bool restoreGivingUp(FileList& restored, const QString& folder)
    {
        const std::chrono::milliseconds before = stalled.readBound();
        stalled.files().setReadBound(std::chrono::milliseconds(0));
        const bool listed = restored.restoreFolder(folder);
        stalled.files().setReadBound(before);
        return listed;
    }
    // Restores /nas/wads while it does not answer, holding stored position 2, and asks
    // for that position as the startup does.
    void restoreStalled()
    {
        stalled.stall(u"/nas/wads"_s);
        ASSERT_FALSE(restoreGivingUp(list, u"/nas/wads"_s));
        list.holdPosition(2);
        list.selectPosition(2);
    }
    QStringList names() const
    {
        QStringList listed;
        for (int i = 0; i < list.count(); ++i)
            listed << list.nameAt(i);
        return listed;
    }

    std::shared_ptr<quarn::test::StalledFiles> sharedStalled = std::make_shared<quarn::test::StalledFiles>();
    quarn::test::StalledFiles& stalled = *sharedStalled;
    FileList list;
    QSignalSpy shown { &list, &FileList::listingShown };
};

TEST_F(LateFileListTest, AnUnavailableFolderSavesItsHeldPositionUntilItIsListed)
{
    struct Row {
        const char* name;
        const char* folder;
        bool stalls;
    };
    const Row rows[] {
        { "cannot be read", "/unplugged", false },
        { "does not answer in time", "/nas/wads", true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FileList restored;
        restored.setSource(sharedStalled, u"*.wad"_s);
        if (row.stalls)
            stalled.stall(QString::fromLatin1(row.folder));
        EXPECT_FALSE(restoreGivingUp(restored, QString::fromLatin1(row.folder)));
        restored.holdPosition(2);
        EXPECT_TRUE(restored.isUnavailable());
        EXPECT_EQ(restored.selectedPosition(), -1);
        EXPECT_EQ(restored.positionToSave(), 2) << "the stored position, not the empty list's -1";

        // A folder chosen that can be listed ends it: its own selection is saved.
        ASSERT_TRUE(restored.setFolder(u"/wads"_s));
        EXPECT_FALSE(restored.isUnavailable());
        EXPECT_EQ(restored.positionToSave(), -1);
        ASSERT_TRUE(restored.selectPosition(1));
        EXPECT_EQ(restored.positionToSave(), 1);
        stalled.letGoAll();
    }
}

TEST_F(LateFileListTest, ALateListingFillsTheListAndSelectsTheStoredFile)
{
    restoreStalled();
    EXPECT_EQ(list.folder(), u"/nas/wads"_s);
    EXPECT_EQ(list.count(), 0);

    stalled.letGo(u"/nas/wads"_s);
    waitUntilShown();
    EXPECT_EQ(names(), QStringList({ u"a.wad"_s, u"b.wad"_s, u"c.wad"_s }));
    EXPECT_EQ(list.selectedName(), u"c.wad"_s);
    EXPECT_FALSE(list.isUnavailable());
    EXPECT_EQ(list.positionToSave(), 2);
    EXPECT_EQ(stalled.callsAbout(u"/nas/wads"_s), 1) << "the late listing is the one given up on";
}

TEST_F(LateFileListTest, ALateListingOfAFolderNoLongerShownIsDropped)
{
    restoreStalled();
    ASSERT_TRUE(list.setFolder(u"/wads"_s));
    ASSERT_TRUE(list.selectPosition(0));

    stalled.letGo(u"/nas/wads"_s);
    quarn::test::waitUntilEveryReadEnded();
    QCoreApplication::processEvents();
    EXPECT_EQ(list.folder(), u"/wads"_s);
    EXPECT_EQ(names(), QStringList({ u"map01.wad"_s, u"map02.wad"_s }));
    EXPECT_EQ(list.selectedName(), u"map01.wad"_s);
    EXPECT_TRUE(shown.isEmpty());
}

// A refresh shows what the folder holds now and keeps the selected file by its name.
TEST_F(LateFileListTest, ARefreshShowsTheFilesOfNowKeepingTheSelectedName)
{
    struct Row {
        const char* name;
        QStringList filesNow;
        QStringList expected;
        const char* selectedAfter;
    };
    const Row rows[] {
        { "a file added before the selected one", { u"map00.wad"_s, u"map01.wad"_s, u"map02.wad"_s },
            { u"map00.wad"_s, u"map01.wad"_s, u"map02.wad"_s }, "map02.wad" },
        { "the selected file removed", { u"map01.wad"_s }, { u"map01.wad"_s }, "" },
        { "nothing changed", { u"map01.wad"_s, u"map02.wad"_s }, { u"map01.wad"_s, u"map02.wad"_s },
            "map02.wad" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        stalled.files().setFiles(u"/wads"_s, { u"map01.wad"_s, u"map02.wad"_s });
        ASSERT_TRUE(list.setFolder(u"/wads"_s));
        ASSERT_TRUE(list.selectPosition(1));
        stalled.files().setFiles(u"/wads"_s, row.filesNow);
        list.refresh();
        waitUntilShown();
        EXPECT_EQ(names(), row.expected);
        EXPECT_EQ(list.selectedName(), QString::fromLatin1(row.selectedAfter));
    }
}

// A folder that comes back (a stick plugged in again) is listed by the refresh, with the
// stored file selected; one still being read is not asked again.
TEST_F(LateFileListTest, ARefreshListsAnUnavailableFolderOnceAtATime)
{
    stalled.files().setFiles(u"/unplugged"_s, { u"a.wad"_s, u"b.wad"_s });
    ASSERT_FALSE(list.restoreFolder(u"/unplugged"_s));
    list.holdPosition(1);
    list.selectPosition(1);
    stalled.files().setFolderFailing(u"/unplugged"_s, false);
    list.refresh();
    waitUntilShown();
    EXPECT_EQ(names(), QStringList({ u"a.wad"_s, u"b.wad"_s }));
    EXPECT_EQ(list.selectedName(), u"b.wad"_s);

    restoreStalled();
    const int asked = stalled.callsAbout(u"/nas/wads"_s);
    list.refresh();
    list.refresh();
    EXPECT_EQ(stalled.callsAbout(u"/nas/wads"_s), asked) << "the read given up on is still out";
    stalled.letGo(u"/nas/wads"_s);
    waitUntilShown();
    EXPECT_EQ(list.selectedName(), u"c.wad"_s);
}

// The startup selects while the window is still hidden; the selection is in view once the
// list shows.
TEST_F(FileListTest, ASelectionMadeWhileHiddenIsInViewOnceShown)
{
    QStringList many;
    for (int i = 0; i < 500; ++i)
        many << QStringLiteral("map%1.wad").arg(i, 3, 10, QLatin1Char('0'));
    files.setFiles(u"/many"_s, many);
    ASSERT_TRUE(list.setFolder(u"/many"_s));
    list.resize(120, 80);
    ASSERT_TRUE(list.selectPosition(400));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_TRUE(list.viewport()->rect().intersects(list.visualRect(list.currentIndex())))
        << "line 400 is out of view";
}

struct SelectRow {
    int position;
    bool accepted;
    int selected; // afterwards, starting from position 1 selected
    const char* name;
};

TEST_F(FileListTest, SelectsPositionsInsideTheListOnly)
{
    const SelectRow rows[] {
        { 0, true, 0, "A.WAD" },
        { -1, true, -1, "" },
        { 2, false, 1, "b.wad" },
        { -2, false, 1, "b.wad" },
    };
    for (const SelectRow& row : rows) {
        SCOPED_TRACE(row.position);
        ASSERT_TRUE(list.selectPosition(1));
        EXPECT_EQ(list.selectPosition(row.position), row.accepted);
        EXPECT_EQ(list.selectedPosition(), row.selected);
        EXPECT_EQ(list.selectedName(), QString::fromLatin1(row.name));
    }
}

// Tab into a list shows that it has the focus, whether or not it holds any files: drawn with
// the keyboard focus it looks other than drawn while the control before it has the focus.
TEST_F(FileListTest, TheKeyboardFocusShowsInAnEmptyListToo)
{
    files.setFiles(u"/empty"_s, {});
    for (const QString& folder : { u"/wads"_s, u"/empty"_s }) {
        SCOPED_TRACE(folder.toStdString());
        QWidget box;
        auto* before = new QPushButton(QStringLiteral("Before"), &box);
        auto* shown = new FileList(&box);
        shown->setSource(sharedFiles, u"*.wad"_s);
        ASSERT_TRUE(shown->setFolder(folder));
        auto* layout = new QVBoxLayout(&box);
        layout->addWidget(before);
        layout->addWidget(shown);
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        before->setFocus(Qt::OtherFocusReason);
        const QImage unfocused = shown->grab().toImage();

        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_TRUE(shown->hasFocus());
        EXPECT_NE(shown->grab().toImage(), unfocused);
    }
}

using WindowFileLists = WindowTest;

// The window reads a file list as its position with the selected name, and its folder.
TEST_F(WindowFileLists, PositionsNamesAndFoldersReachTheOptionValues)
{
    files.setFiles(u"/wads"_s, { u"doomer.wad"_s, u"map.wad"_s });
    files.setFiles(u"/patches"_s, { u"fix.deh"_s });
    files.setFiles(u"/demos"_s, { u"one.lmp"_s, u"two.lmp"_s });
    window->setFolder(Option::PwadPath, u"/wads"_s);
    window->setFolder(Option::DehPath, u"/patches"_s);
    window->setFolder(Option::DemoPath, u"/demos"_s);
    window->selectFilePosition(Option::PwadUse, 1);
    window->selectFilePosition(Option::DehUse, 0);
    window->selectFilePosition(Option::List3, 5); // not in the list: nothing changes

    const OptionValues values = window->values();
    EXPECT_EQ(values.text(Option::PwadPath), u"/wads"_s);
    EXPECT_EQ(values.number(Option::PwadUse), 1);
    EXPECT_EQ(values.text(Option::PwadUse), u"map.wad"_s);
    EXPECT_EQ(values.text(Option::DehPath), u"/patches"_s);
    EXPECT_EQ(values.text(Option::DehUse), u"fix.deh"_s);
    EXPECT_EQ(values.text(Option::DemoPath), u"/demos"_s);
    EXPECT_EQ(values.number(Option::List3), -1);
    EXPECT_EQ(values.text(Option::List3), u""_s);
}

TEST_F(WindowFileLists, AChosenFolderGoesToItsOwnList)
{
    files.setFiles(u"/wads"_s, { u"map.wad"_s });
    files.setFiles(u"/patches"_s, { u"fix.deh"_s });
    files.setFiles(u"/demos"_s, { u"one.lmp"_s });
    auto* pickers = window->findChild<FolderPickers*>();
    ASSERT_NE(pickers, nullptr);
    emit pickers->folderChosen(PickerKind::Pwad, u"/wads"_s);
    emit pickers->folderChosen(PickerKind::Patch, u"/patches"_s);
    emit pickers->folderChosen(PickerKind::Demo, u"/demos"_s);

    EXPECT_EQ(get<FileList>(u"File1"_s).folder(), u"/wads"_s);
    EXPECT_EQ(get<FileList>(u"File2"_s).folder(), u"/patches"_s);
    EXPECT_EQ(get<FileList>(u"File3"_s).folder(), u"/demos"_s);
    EXPECT_EQ(get<FileList>(u"File3"_s).nameAt(0), u"one.lmp"_s);
    EXPECT_EQ(window->values().text(Option::SavePath), u""_s);
}

// The window reads the store once, as it is made, and the start reads each stored folder
// once from what it read: the file lists' listings and the eight slot files' tests.
TEST_F(WindowFileLists, TheStartReadsEachStoredFolderOnce)
{
    files.setFiles(u"/wads"_s, { u"a.wad"_s, u"b.wad"_s });
    files.setFiles(u"/patches"_s, { u"fix.deh"_s });
    files.setFiles(u"/demos"_s, { u"one.lmp"_s });
    files.setFiles(u"/saves"_s + QDir::separator(), { u"quarnsv3.dsg"_s });
    ASSERT_TRUE(store.write({ { u"PWAD"_s, u"1"_s }, { u"PWADUSE"_s, u"1"_s }, { u"PWADPATH"_s, u"/wads"_s },
        { u"DEHPATH"_s, u"/patches"_s }, { u"SAVEPATH"_s, u"/saves"_s }, { u"DEMOPATH"_s, u"/demos"_s } }));
    startAfresh();

    const QStringList listed = files.listedFolders();
    for (const QString& folder : { u"/wads"_s, u"/patches"_s, u"/demos"_s })
        EXPECT_EQ(listed.count(folder), 1) << folder.toStdString();
    EXPECT_EQ(std::ranges::count_if(
                  files.findCalls(), [](const auto& call) { return call.folder.startsWith(u"/saves"_s); }),
        8);
    const OptionValues values = window->values();
    EXPECT_EQ(values.text(Option::PwadUse), u"b.wad"_s);
    EXPECT_EQ(values.text(Option::DehPath), u"/patches"_s);
    EXPECT_EQ(values.text(Option::DemoPath), u"/demos"_s);
    EXPECT_EQ(values.text(Option::SavePath), u"/saves"_s);
    EXPECT_EQ(get<QComboBox>("Combo4").itemText(3), u"SaveGame 3"_s);
}

// Coming back to the window lists the three folders anew: a demo recorded meanwhile shows,
// the selected file stays selected by name. Showing the window the first time does not.
TEST_F(WindowFileLists, ListsTheFoldersAnewWhenTheWindowIsActiveAgain)
{
    files.setFiles(u"/wads"_s, { u"b.wad"_s });
    files.setFiles(u"/patches"_s, { u"fix.deh"_s, u"old.deh"_s });
    files.setFiles(u"/demos"_s, { u"one.lmp"_s });
    ASSERT_TRUE(store.write(
        { { u"PWADPATH"_s, u"/wads"_s }, { u"DEHPATH"_s, u"/patches"_s }, { u"DEMOPATH"_s, u"/demos"_s },
            { u"LIST3"_s, u"0"_s }, { u"DEH"_s, u"1"_s }, { u"DEHUSE"_s, u"1"_s } }));
    startAfresh();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const qsizetype listedAtStart = files.listedFolders().size();
    quarn::test::waitUntilEveryReadEnded();
    EXPECT_EQ(files.listedFolders().size(), listedAtStart) << "the first activation lists nothing";

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    files.setFiles(u"/wads"_s, { u"a.wad"_s, u"b.wad"_s });
    files.setFiles(u"/patches"_s, { u"fix.deh"_s });
    files.setFiles(u"/demos"_s, { u"one.lmp"_s, u"recorded.lmp"_s });

    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const char* name : { "File1", "File2", "File3" })
        spies.push_back(
            std::make_unique<QSignalSpy>(&get<FileList>(QString::fromLatin1(name)), &FileList::listingShown));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const auto& spy : spies)
        while (spy->isEmpty())
            QTest::qWait(10); // under Wine a wait for events alone can miss a post from a thread

    const auto names = [this](const char* name) {
        QStringList listed;
        const auto& list = get<FileList>(QString::fromLatin1(name));
        for (int i = 0; i < list.count(); ++i)
            listed << list.nameAt(i);
        return listed;
    };
    EXPECT_EQ(names("File1"), QStringList({ u"a.wad"_s, u"b.wad"_s }));
    EXPECT_EQ(names("File2"), QStringList({ u"fix.deh"_s }));
    EXPECT_EQ(get<FileList>(u"File2"_s).selectedPosition(), -1) << "old.deh is gone";
    EXPECT_EQ(names("File3"), QStringList({ u"one.lmp"_s, u"recorded.lmp"_s }));
    EXPECT_EQ(get<FileList>(u"File3"_s).selectedName(), u"one.lmp"_s);
}

} // namespace
} // namespace quarn::ui::test
