// The three file lists: a folder's matching files as the platform lists them, a selected
// position (-1 for none) and the selected name ("" for none).

#include "window_fixture.h"

#include "ui/file_list.h"
#include "ui/folder_pickers.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <thread>

namespace quarn::ui::test {
namespace {

class FileListTest : public ::testing::Test {
protected:
    FileListTest()
    {
        files.setFiles(files.currentFolder(), { "b.wad", "A.WAD", "readme.txt" });
        files.setFiles("/wads", { "map01.wad", "map02.wad", "map03.wad" });
        files.setFolderFailing("/unreadable");
        list.setSource(files, "*.wad");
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
    EXPECT_EQ(names(), QStringList({ "A.WAD", "b.wad" }));
    EXPECT_EQ(list.selectedPosition(), -1);
    EXPECT_EQ(list.selectedName(), "");
}

TEST_F(FileListTest, AFolderThatCannotBeListedLeavesTheListAsItWas)
{
    ASSERT_TRUE(list.selectPosition(1));
    for (const QString folder : { "/unreadable", "" }) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_FALSE(list.setFolder(folder));
        EXPECT_EQ(list.folder(), files.currentFolder());
        EXPECT_EQ(names(), QStringList({ "A.WAD", "b.wad" }));
        EXPECT_EQ(list.selectedName(), "b.wad");
    }
}

TEST_F(FileListTest, ANewFolderShowsItsFilesWithNothingSelected)
{
    ASSERT_TRUE(list.selectPosition(0));
    EXPECT_TRUE(list.setFolder("/wads"));
    EXPECT_EQ(list.folder(), "/wads");
    EXPECT_EQ(names(), QStringList({ "map01.wad", "map02.wad", "map03.wad" }));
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
        { "/wads", true, "/wads", { "map01.wad", "map02.wad", "map03.wad" } },
        { "/unreadable", false, "/unreadable", {} },
        { "", false, nullptr, { "A.WAD", "b.wad" } },
    };
    for (const RestoreRow& row : rows) {
        SCOPED_TRACE(row.folder);
        FileList restored;
        restored.setSource(files, "*.wad");
        ASSERT_TRUE(restored.selectPosition(1));
        EXPECT_EQ(restored.restoreFolder(row.folder), row.listed);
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
    list.listAhead("/wads");
    EXPECT_TRUE(list.setFolder("/wads"));
    EXPECT_EQ(files.listedFolders().mid(before), QStringList({ "/wads" }));
    EXPECT_EQ(names(), QStringList({ "map01.wad", "map02.wad", "map03.wad" }));

    // Taken once: the next showing of the folder lists it again and sees what changed.
    files.addFile("/wads", "map04.wad");
    EXPECT_TRUE(list.setFolder("/wads"));
    EXPECT_EQ(list.count(), 4);

    list.listAhead("/wads");
    EXPECT_TRUE(list.setFolder(files.currentFolder()));
    EXPECT_EQ(list.folder(), files.currentFolder());
    EXPECT_EQ(names(), QStringList({ "A.WAD", "b.wad" })) << "not the listing started ahead for /wads";

    // The listing given up for /wads goes on on its thread with these files, which end with
    // the test: wait (bounded) until it has been through them. The fake lists under its lock,
    // so once the third listing of /wads is seen, that listing has returned.
    for (int i = 0; i < 60000 && files.listedFolders().count("/wads") < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(files.listedFolders().count("/wads"), 3);
}

// The startup selects while the window is still hidden; the selection is in view once the
// list shows.
TEST_F(FileListTest, ASelectionMadeWhileHiddenIsInViewOnceShown)
{
    QStringList many;
    for (int i = 0; i < 500; ++i)
        many << QStringLiteral("map%1.wad").arg(i, 3, 10, QLatin1Char('0'));
    files.setFiles("/many", many);
    ASSERT_TRUE(list.setFolder("/many"));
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
        EXPECT_EQ(list.selectedName(), row.name);
    }
}

// Tab into a list shows that it has the focus, whether or not it holds any files: drawn with
// the keyboard focus it looks other than drawn while the control before it has the focus.
TEST_F(FileListTest, TheKeyboardFocusShowsInAnEmptyListToo)
{
    files.setFiles("/empty", {});
    for (const char* folder : { "/wads", "/empty" }) {
        SCOPED_TRACE(folder);
        QWidget box;
        auto* before = new QPushButton(QStringLiteral("Before"), &box);
        auto* shown = new FileList(&box);
        shown->setSource(files, "*.wad");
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
    files.setFiles("/wads", { "doomer.wad", "map.wad" });
    files.setFiles("/patches", { "fix.deh" });
    files.setFiles("/demos", { "one.lmp", "two.lmp" });
    window->setFolder(Option::PwadPath, "/wads");
    window->setFolder(Option::DehPath, "/patches");
    window->setFolder(Option::DemoPath, "/demos");
    window->selectFilePosition(Option::PwadUse, 1);
    window->selectFilePosition(Option::DehUse, 0);
    window->selectFilePosition(Option::List3, 5); // not in the list: nothing changes

    const OptionValues values = window->values();
    EXPECT_EQ(values.text(Option::PwadPath), "/wads");
    EXPECT_EQ(values.number(Option::PwadUse), 1);
    EXPECT_EQ(values.text(Option::PwadUse), "map.wad");
    EXPECT_EQ(values.text(Option::DehPath), "/patches");
    EXPECT_EQ(values.text(Option::DehUse), "fix.deh");
    EXPECT_EQ(values.text(Option::DemoPath), "/demos");
    EXPECT_EQ(values.number(Option::List3), -1);
    EXPECT_EQ(values.text(Option::List3), "");
}

TEST_F(WindowFileLists, AChosenFolderGoesToItsOwnList)
{
    files.setFiles("/wads", { "map.wad" });
    files.setFiles("/patches", { "fix.deh" });
    files.setFiles("/demos", { "one.lmp" });
    auto* pickers = window->findChild<FolderPickers*>();
    ASSERT_NE(pickers, nullptr);
    emit pickers->folderChosen(PickerKind::Pwad, "/wads");
    emit pickers->folderChosen(PickerKind::Patch, "/patches");
    emit pickers->folderChosen(PickerKind::Demo, "/demos");

    EXPECT_EQ(get<FileList>("File1").folder(), "/wads");
    EXPECT_EQ(get<FileList>("File2").folder(), "/patches");
    EXPECT_EQ(get<FileList>("File3").folder(), "/demos");
    EXPECT_EQ(get<FileList>("File3").nameAt(0), "one.lmp");
    EXPECT_EQ(window->values().text(Option::SavePath), "");
}

} // namespace
} // namespace quarn::ui::test
