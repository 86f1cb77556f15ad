// The slot list: eight entries, "SaveGame N" where slot N's file was found, tested under
// the folder text with a separator always appended.

#include "window_fixture.h"

#include "core/game_catalogue.h"
#include "ui/folder_list.h"
#include "ui/folder_picker.h"
#include "ui/folder_pickers.h"
#include "ui/savegame_slots.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace quarn::ui::test {
namespace {

const QString kEmpty = GameCatalogue::placeholder();

struct SlotRow {
    const char* name;
    QString folder;
    QString filesUnder; // the folder text the presence tests ask about
    QStringList files;
    QStringList expected;
};

#ifdef Q_OS_WIN
// Windows joins with a backslash, also after a drive root that already ends in one.
const SlotRow kSlots[] {
    { "slots 2 and 5 only", "C:\\GAMES\\SAVES", "C:\\GAMES\\SAVES\\", { "quarnsv2.dsg", "quarnsv5.dsg" },
        { kEmpty, kEmpty, "SaveGame 2", kEmpty, kEmpty, "SaveGame 5", kEmpty, kEmpty } },
    { "a drive root gets a second separator", "C:\\", "C:\\\\", { "quarnsv1.dsg" },
        { kEmpty, "SaveGame 1", kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty } },
    { "no folder text looks in the current drive's root", "", "\\", { "quarnsv7.dsg" },
        { kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, "SaveGame 7" } },
};
#else
const SlotRow kSlots[] {
    { "slots 2 and 5 only", "/home/player/saves", "/home/player/saves/", { "quarnsv2.dsg", "quarnsv5.dsg" },
        { kEmpty, kEmpty, "SaveGame 2", kEmpty, kEmpty, "SaveGame 5", kEmpty, kEmpty } },
    { "no slot file", "/home/player/saves", "/home/player/saves/", { "notes.txt", "quarnsv8.dsg" },
        { kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty } },
    { "every slot", "/saves", "/saves/",
        { "quarnsv0.dsg", "quarnsv1.dsg", "quarnsv2.dsg", "quarnsv3.dsg", "quarnsv4.dsg", "quarnsv5.dsg",
            "quarnsv6.dsg", "quarnsv7.dsg" },
        { "SaveGame 0", "SaveGame 1", "SaveGame 2", "SaveGame 3", "SaveGame 4", "SaveGame 5", "SaveGame 6",
            "SaveGame 7" } },
    { "a folder that already ends in the separator gets a second one", "/saves/", "/saves//",
        { "quarnsv1.dsg" }, { kEmpty, "SaveGame 1", kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty } },
    { "no folder text looks in the root folder", "", "/", { "quarnsv7.dsg" },
        { kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, "SaveGame 7" } },
};
#endif

TEST(savegameSlotTexts, OneEntryPerSlotMarkingTheFilesFound)
{
    for (const SlotRow& row : kSlots) {
        SCOPED_TRACE(row.name);
        FakeFiles files;
        files.setFiles(row.filesUnder, row.files);
        EXPECT_EQ(savegameSlotTexts(files, row.folder), row.expected);
    }
}

struct PathRow {
    QString folder;
    QString firstPath;
};

// What is tested is the folder text, the separator and the slot file's name.
TEST(savegameSlotTexts, TestsTheEightSlotFilesInOrderUnderTheFolderAndSeparator)
{
#ifdef Q_OS_WIN
    const PathRow rows[] {
        { "C:\\GAMES\\SAVES", "C:\\GAMES\\SAVES\\quarnsv0.dsg" },
        { "C:\\", "C:\\\\quarnsv0.dsg" },
        { "", "\\quarnsv0.dsg" },
    };
#else
    const PathRow rows[] {
        { "/home/player/saves", "/home/player/saves/quarnsv0.dsg" },
        { "/", "//quarnsv0.dsg" },
        { "", "/quarnsv0.dsg" },
    };
#endif
    for (const PathRow& row : rows) {
        SCOPED_TRACE(row.folder.toStdString());
        FakeFiles files;
        savegameSlotTexts(files, row.folder);
        ASSERT_EQ(files.findCalls().size(), 8u);
        EXPECT_EQ(files.findCalls()[0].folder + files.findCalls()[0].name, row.firstPath);
        for (std::size_t slot = 0; slot < 8; ++slot)
            EXPECT_EQ(files.findCalls()[slot].name, QStringLiteral("quarnsv%1.dsg").arg(slot));
    }
}

TEST(savegameSlotTexts, ATestThatFailsCountsAsAnEmptySlot)
{
    FakeFiles files;
    files.setFiles("/gone/", { "quarnsv0.dsg" });
    files.setFolderFailing("/gone/");
    EXPECT_EQ(savegameSlotTexts(files, "/gone"), QStringList(8, kEmpty));
}

// The folders of the window-level cases, and the separator their slot files follow.
#ifdef Q_OS_WIN
const QString kSaves = QStringLiteral("C:\\SAVES");
const QString kOther = QStringLiteral("D:\\OTHER");
const QString kSeparator = QStringLiteral("\\");
#else
const QString kSaves = QStringLiteral("/saves");
const QString kOther = QStringLiteral("/other");
const QString kSeparator = QStringLiteral("/");
#endif

using SavegameSlots = WindowTest;

// A fill discards the earlier entries and selection and selects position 0, an empty
// slot or not.
TEST_F(SavegameSlots, EachFillRebuildsTheListAndSelectsTheFirstSlot)
{
    files.setFiles(kSaves + kSeparator, { "quarnsv0.dsg", "quarnsv3.dsg" });
    files.setFiles(kOther + kSeparator, { "quarnsv5.dsg" });
    window->fillSavegameSlots(kSaves);
    window->selectByTextAt(Option::SavegameSel, 3);
    EXPECT_EQ(window->values().text(Option::SavegameSel), "SaveGame 3");

    window->fillSavegameSlots(kOther);
    auto& slotList = get<QComboBox>("Combo4");
    ASSERT_EQ(slotList.count(), 8);
    EXPECT_EQ(slotList.itemText(5), "SaveGame 5");
    EXPECT_EQ(slotList.itemText(0), kEmpty);
    EXPECT_EQ(window->values().number(Option::SavegameSel), 0);
    EXPECT_EQ(window->values().text(Option::SavegameSel), kEmpty);
    EXPECT_FALSE(slotList.isEnabled()); // filled whether or not the list is enabled
}

TEST_F(SavegameSlots, AChosenSavegameFolderIsKeptAndRefillsTheList)
{
    files.setFiles(kSaves + kSeparator, { "quarnsv2.dsg" });
    auto* pickers = window->findChild<FolderPickers*>();
    ASSERT_NE(pickers, nullptr);
    emit pickers->folderChosen(PickerKind::Savegame, kSaves);

    EXPECT_EQ(get<QLabel>("Label19").text(), kSaves);
    EXPECT_EQ(window->values().text(Option::SavePath), kSaves);
    EXPECT_EQ(get<QComboBox>("Combo4").itemText(2), "SaveGame 2");
    EXPECT_EQ(get<QComboBox>("Combo4").currentIndex(), 0);
}

// A savegame folder of hundreds of thousands of subfolders once cost the start seconds:
// the hidden savegame picker listed it, and the current folder, before anyone asked.
TEST_F(SavegameSlots, TheStartListsNoFolderOfTheHiddenSavegamePicker)
{
    drives.setDrives({ "/" });
    drives.setCurrentDrive("/");
    drives.setCurrentFolder("/", "/games/quarn");
    drives.setSubfolders("/saves/many", { "0001", "0002" });
    ASSERT_TRUE(store.write({ { "SAVEPATH", "/saves/many" } }));
    window->start();
    const auto* pickers = window->findChild<FolderPickers*>();
    ASSERT_NE(pickers, nullptr);
    EXPECT_EQ(pickers->picker(PickerKind::Savegame), nullptr) << "made only once the window has been seen";

    ASSERT_TRUE(processEventsUntil([&] { return pickers->picker(PickerKind::Savegame) != nullptr; }));
    const FolderPicker* picker = pickers->picker(PickerKind::Savegame);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->folderList().path(), "/saves/many");
    EXPECT_EQ(drives.subfolderCalls(), QStringList());
}

// The picker waits for the window to be seen; a click on "Set SaveGame Folder" before
// that makes it on the spot, and its first opening still shows the stored folder.
TEST_F(SavegameSlots, APickerOpenedBeforeTheWindowIsSeenStartsAtTheStoredFolder)
{
    drives.setDrives({ "/" });
    drives.setCurrentDrive("/");
    drives.setCurrentFolder("/", "/games/quarn");
    drives.setSubfolders("/saves/many", { "0001" });
    ASSERT_TRUE(store.write({ { "SAVEPATH", "/saves/many" } }));
    window->start();
    auto* pickers = window->findChild<FolderPickers*>();
    ASSERT_EQ(pickers->picker(PickerKind::Savegame), nullptr);

    QString opened;
    QTimer::singleShot(0, window.get(), [&] {
        FolderPicker* picker = pickers->picker(PickerKind::Savegame);
        ASSERT_NE(picker, nullptr);
        opened = picker->folderList().path();
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    });
    click("Command7");

    EXPECT_EQ(opened, "/saves/many");
    EXPECT_EQ(pickers->picker(PickerKind::Savegame), nullptr) << "Cancel ends the picker";
    QCoreApplication::processEvents();
    EXPECT_EQ(pickers->picker(PickerKind::Savegame), nullptr) << "and the window's first sight makes none";
}

} // namespace
} // namespace quarn::ui::test
