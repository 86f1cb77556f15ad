// The slot list: eight entries, "SaveGame N" where slot N's file was found, tested under
// the folder text with a separator always appended.

#include "window_fixture.h"

#include "core/game_catalogue.h"
#include "ui/accessibility/accessible_drop_down.h"
#include "ui/folder_pickers/folder_list.h"
#include "ui/folder_pickers/folder_picker.h"
#include "ui/folder_pickers/folder_pickers.h"
#include "ui/main_window/savegame_slots.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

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
    { "slots 2 and 5 only", u"C:\\GAMES\\SAVES"_s, u"C:\\GAMES\\SAVES\\"_s,
        { u"quarnsv2.dsg"_s, u"quarnsv5.dsg"_s },
        { kEmpty, kEmpty, u"SaveGame 2"_s, kEmpty, kEmpty, u"SaveGame 5"_s, kEmpty, kEmpty } },
    { "a drive root gets a second separator", u"C:\\"_s, u"C:\\\\"_s, { u"quarnsv1.dsg"_s },
        { kEmpty, u"SaveGame 1"_s, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty } },
    { "no folder text looks in the current drive's root", u""_s, u"\\"_s, { u"quarnsv7.dsg"_s },
        { kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, u"SaveGame 7"_s } },
};
#else
const SlotRow kSlots[] {
    { "slots 2 and 5 only", u"/home/player/saves"_s, u"/home/player/saves/"_s,
        { u"quarnsv2.dsg"_s, u"quarnsv5.dsg"_s },
        { kEmpty, kEmpty, u"SaveGame 2"_s, kEmpty, kEmpty, u"SaveGame 5"_s, kEmpty, kEmpty } },
    { "no slot file", u"/home/player/saves"_s, u"/home/player/saves/"_s,
        { u"notes.txt"_s, u"quarnsv8.dsg"_s },
        { kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty } },
    { "every slot", u"/saves"_s, u"/saves/"_s,
        { u"quarnsv0.dsg"_s, u"quarnsv1.dsg"_s, u"quarnsv2.dsg"_s, u"quarnsv3.dsg"_s, u"quarnsv4.dsg"_s,
            u"quarnsv5.dsg"_s, u"quarnsv6.dsg"_s, u"quarnsv7.dsg"_s },
        { u"SaveGame 0"_s, u"SaveGame 1"_s, u"SaveGame 2"_s, u"SaveGame 3"_s, u"SaveGame 4"_s,
            u"SaveGame 5"_s, u"SaveGame 6"_s, u"SaveGame 7"_s } },
    { "a folder that already ends in the separator gets a second one", u"/saves/"_s, u"/saves//"_s,
        { u"quarnsv1.dsg"_s }, { kEmpty, u"SaveGame 1"_s, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty } },
    { "no folder text looks in the root folder", u""_s, u"/"_s, { u"quarnsv7.dsg"_s },
        { kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, u"SaveGame 7"_s } },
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
        { u"C:\\GAMES\\SAVES"_s, u"C:\\GAMES\\SAVES\\quarnsv0.dsg"_s },
        { u"C:\\"_s, u"C:\\\\quarnsv0.dsg"_s },
        { u""_s, u"\\quarnsv0.dsg"_s },
    };
#else
    const PathRow rows[] {
        { u"/home/player/saves"_s, u"/home/player/saves/quarnsv0.dsg"_s },
        { u"/"_s, u"//quarnsv0.dsg"_s },
        { u""_s, u"/quarnsv0.dsg"_s },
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
    files.setFiles(u"/gone/"_s, { u"quarnsv0.dsg"_s });
    files.setFolderFailing(u"/gone/"_s);
    EXPECT_EQ(savegameSlotTexts(files, u"/gone"_s), QStringList(8, kEmpty));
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
    files.setFiles(kSaves + kSeparator, { u"quarnsv0.dsg"_s, u"quarnsv3.dsg"_s });
    files.setFiles(kOther + kSeparator, { u"quarnsv5.dsg"_s });
    window->FillSavegameSlots(kSaves);
    window->selectByTextAt(Option::SavegameSel, 3);
    EXPECT_EQ(window->values().text(Option::SavegameSel), u"SaveGame 3"_s);

    window->FillSavegameSlots(kOther);
    auto& slotList = get<QComboBox>(u"Combo4"_s);
    ASSERT_EQ(slotList.count(), 8);
    EXPECT_EQ(slotList.itemText(5), u"SaveGame 5"_s);
    EXPECT_EQ(slotList.itemText(0), kEmpty);
    EXPECT_EQ(window->values().number(Option::SavegameSel), 0);
    EXPECT_EQ(window->values().text(Option::SavegameSel), kEmpty);
    EXPECT_FALSE(slotList.isEnabled()); // filled whether or not the list is enabled
}

// An empty slot draws the empty-slot line and is read out by assistive technology, as the
// list's chosen entry too, as "Empty slot"; a slot with a savegame is read as it shows.
TEST_F(SavegameSlots, AnEmptySlotIsReadAsAnEmptySlot)
{
    files.setFiles(kSaves + kSeparator, { u"quarnsv1.dsg"_s });
    window->FillSavegameSlots(kSaves);
    auto& slotList = get<QComboBox>(u"Combo4"_s);
    ASSERT_EQ(slotList.count(), 8);
    for (int slot = 0; slot < 8; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(slotList.itemText(slot), slot == 1 ? u"SaveGame 1"_s : kEmpty);
        EXPECT_EQ(spokenEntry(slotList, slot), slot == 1 ? u"SaveGame 1"_s : u"Empty slot"_s);
    }
    AccessibleDropDown heard(&slotList);
    QAccessibleInterface* list = &heard;
    ASSERT_TRUE(list->textInterface());
    EXPECT_EQ(list->text(QAccessible::Value), u"Empty slot"_s);
    EXPECT_EQ(list->textInterface()->text(0, -1), u"Empty slot"_s);
    slotList.setCurrentIndex(1);
    EXPECT_EQ(list->textInterface()->text(0, list->textInterface()->characterCount()), u"SaveGame 1"_s);
    EXPECT_EQ(window->values().text(Option::SavegameSel), u"SaveGame 1"_s);
}

TEST_F(SavegameSlots, AChosenSavegameFolderIsKeptAndRefillsTheList)
{
    files.setFiles(kSaves + kSeparator, { u"quarnsv2.dsg"_s });
    auto* pickers = window->findChild<FolderPickers*>();
    ASSERT_NE(pickers, nullptr);
    emit pickers->folderChosen(PickerKind::Savegame, kSaves);

    EXPECT_EQ(get<QLabel>(u"Label19"_s).text(), kSaves);
    EXPECT_EQ(window->values().text(Option::SavePath), kSaves);
    EXPECT_EQ(get<QComboBox>(u"Combo4"_s).itemText(2), u"SaveGame 2"_s);
    EXPECT_EQ(get<QComboBox>(u"Combo4"_s).currentIndex(), 0);
}

// A savegame folder of hundreds of thousands of subfolders once cost the start seconds:
// the hidden savegame picker listed it, and the current folder, before anyone asked.
TEST_F(SavegameSlots, TheStartListsNoFolderOfTheHiddenSavegamePicker)
{
    drives.setDrives({ u"/"_s });
    drives.setCurrentDrive(u"/"_s);
    drives.setCurrentFolder(u"/"_s, u"/games/quarn"_s);
    drives.setSubfolders(u"/saves/many"_s, { u"0001"_s, u"0002"_s });
    ASSERT_TRUE(store.write({ { u"SAVEPATH"_s, u"/saves/many"_s } }));
    startAfresh();
    const auto* pickers = window->findChild<FolderPickers*>();
    ASSERT_NE(pickers, nullptr);
    EXPECT_EQ(pickers->picker(PickerKind::Savegame), nullptr) << "made only once the window has been seen";

    ASSERT_TRUE(processEventsUntil([&] { return pickers->picker(PickerKind::Savegame) != nullptr; }));
    const FolderPicker* picker = pickers->picker(PickerKind::Savegame);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->folderList().path(), u"/saves/many"_s);
    EXPECT_EQ(drives.subfolderCalls(), QStringList());
}

// The picker waits for the window to be seen; a click on "Set SaveGame Folder" before
// that makes it on the spot, and its first opening still shows the stored folder.
TEST_F(SavegameSlots, APickerOpenedBeforeTheWindowIsSeenStartsAtTheStoredFolder)
{
    drives.setDrives({ u"/"_s });
    drives.setCurrentDrive(u"/"_s);
    drives.setCurrentFolder(u"/"_s, u"/games/quarn"_s);
    drives.setSubfolders(u"/saves/many"_s, { u"0001"_s });
    ASSERT_TRUE(store.write({ { u"SAVEPATH"_s, u"/saves/many"_s } }));
    startAfresh();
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

    EXPECT_EQ(opened, u"/saves/many"_s);
    EXPECT_EQ(pickers->picker(PickerKind::Savegame), nullptr) << "Cancel ends the picker";
    QCoreApplication::processEvents();
    EXPECT_EQ(pickers->picker(PickerKind::Savegame), nullptr) << "and the window's first sight makes none";
}

} // namespace
} // namespace quarn::ui::test
