// The window beside drives that never answer (network mounts whose server is gone): the
// start asks none of them, and a folder picker opens within one bound with each listed by
// its name.

#include "window_fixture.h"

#include "ui/folder_pickers/drive_list.h"
#include "ui/folder_pickers/folder_picker.h"
#include "ui/folder_pickers/folder_pickers.h"
#include "ui/widgets/folder_read.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace quarn::ui::test {
namespace {

QStringList textsOf(const DriveList& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.itemText(i);
    return texts;
}

class UnansweredDrives : public WindowTest {
protected:
    UnansweredDrives()
    {
        // A short bound, which a silent drive always outlasts; a drive that answers does so
        // at once, and the bound counts from the moment its question began on its thread.
        drives.setReadBound(std::chrono::milliseconds(100));
        drives.setDrives({ u"/"_s, u"/media/stick"_s, u"/mnt/dead"_s, u"/mnt/hung"_s });
        drives.setCurrentDrive(u"/"_s);
        drives.setCurrentFolder(u"/"_s, files.currentFolder());
        drives.setDriveText(u"/media/stick"_s, u"/media/stick [STICK]"_s);
        drives.setDriveSilent(u"/mnt/dead"_s);
        drives.setDriveSilent(u"/mnt/hung"_s);
    }

    FolderPickers& pickers() const
    {
        auto* found = window->findChild<FolderPickers*>();
        if (!found)
            throw std::runtime_error("no folder pickers");
        return *found;
    }
};

TEST_F(UnansweredDrives, TheStartAsksNoDriveButTheCurrentOne)
{
    window->start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The savegame picker, made hidden once the window has been seen, shows the current
    // drive alone so far.
    ASSERT_TRUE(processEventsUntil([&] { return pickers().picker(PickerKind::Savegame) != nullptr; }));
    EXPECT_EQ(drives.askedDrives(), QStringList({ u"/"_s }));
    const FolderPicker* saves = pickers().picker(PickerKind::Savegame);
    ASSERT_NE(saves, nullptr);
    EXPECT_EQ(textsOf(saves->driveList()), QStringList({ u"/"_s }));
    EXPECT_EQ(saves->rememberedDrive(), QStringLiteral("/"));
}

TEST_F(UnansweredDrives, APickerListsThemByTheirNamesAndTheRestAsTheyAnswer)
{
    window->start();
    QStringList shown;
    QString remembered;
    QTimer::singleShot(0, window.get(), [&] {
        QPointer<FolderPicker> picker = pickers().picker(PickerKind::Pwad);
        ASSERT_TRUE(picker && picker->isVisible());
        shown = textsOf(picker->driveList());
        remembered = picker->rememberedDrive();
        QTest::mouseClick(picker->findChild<QPushButton*>(u"Command2"_s), Qt::LeftButton);
    });
    click("Command5");

    EXPECT_EQ(shown, QStringList({ u"/"_s, u"/media/stick [STICK]"_s, u"/mnt/dead"_s, u"/mnt/hung"_s }));
    EXPECT_EQ(remembered, QStringLiteral("/"));
    EXPECT_EQ(pickers().picker(PickerKind::Pwad), nullptr) << "Cancel closed it";
    QStringList asked = drives.askedDrives();
    asked.sort();
    EXPECT_EQ(
        asked, QStringList({ u"/"_s, u"/"_s, u"/"_s, u"/media/stick"_s, u"/mnt/dead"_s, u"/mnt/hung"_s }))
        << "the current drive by the two pickers made and by the list shown; every other drive once";
}

} // namespace
} // namespace quarn::ui::test
