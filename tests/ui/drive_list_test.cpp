#include "ui/drive_list.h"

#include "folder_tree.h"
#include "support/qt_print.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quarn::ui {
namespace {

using namespace test;

TEST(DriveListTest, StartsAtTheCurrentDriveAndSignalsOnlyRealChanges)
{
    FakeDrives drives;
    setUpDrives(drives);
    drives.setCurrentDrive(QStringLiteral("/mnt/net"));
    DriveList list;
    QSignalSpy changes(&list, &DriveList::driveChanged);
    list.setDrives(drives);

    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.drive(), QStringLiteral("/mnt/net"));
    EXPECT_EQ(changes.count(), 0);

    EXPECT_TRUE(list.setDrive(QStringLiteral("/mnt/net")));
    EXPECT_EQ(changes.count(), 0);

    EXPECT_TRUE(list.setDrive(QStringLiteral("/media/usb")));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toString(), QStringLiteral("/media/usb"));

    EXPECT_FALSE(list.setDrive(QStringLiteral("/mnt/gone")));
    EXPECT_EQ(list.drive(), QStringLiteral("/media/usb"));
    EXPECT_EQ(changes.count(), 1);
}

} // namespace
} // namespace quarn::ui
