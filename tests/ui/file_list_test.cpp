// The three file lists: a folder's matching files as the platform lists them, a selected
// position (-1 for none) and the selected name ("" for none).

#include "window_fixture.h"

#include "ui/file_list.h"
#include "ui/folder_pickers.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <thread>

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
        list.setSource(files, u"*.wad"_s);
    }

    QStringList names() const
    {
        QStringList shown;
        for (int i = 0; i < list.count(); ++i)
            shown << list.nameAt(i);
        return shown;
    }

    FakeFiles files;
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
        restored.setSource(files, u"*.wad"_s);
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

    // The listing given up for /wads goes on on its thread with these files, which end with
    // the test: wait (bounded) until it has been through them. The fake lists under its lock,
    // so once the third listing of /wads is seen, that listing has returned.
    for (int i = 0; i < 60000 && files.listedFolders().count(u"/wads"_s) < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(files.listedFolders().count(u"/wads"_s), 3);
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
        shown->setSource(files, u"*.wad"_s);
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

} // namespace
} // namespace quarn::ui::test
