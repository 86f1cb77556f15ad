#include "ui/folder_pickers/device_not_ready.h"

#include "support/qt_print.h"
#include "ui/accessibility/accessible_factory.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

namespace quarn::ui {
namespace {

TEST(DeviceNotReadyTest, ReadsAsTheMountPointFollowedByIsNotAccessible)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the case is laid out in Unix folders and mount points";
#endif
    DeviceNotReady dialog;
    dialog.setDrive(QStringLiteral("/media/ann/A VERY LONG VOLUME NAME"));
    const auto* drive = dialog.findChild<QLabel*>(QStringLiteral("Label1"));
    const auto* rest = dialog.findChild<QLabel*>(QStringLiteral("Label2"));
    const auto* separator = dialog.findChild<QLabel*>(QStringLiteral("Label4"));

    // The whole mount point shows, the rest of the line follows it and stays inside.
    EXPECT_GE(drive->width(), drive->fontMetrics().horizontalAdvance(drive->text()));
    EXPECT_GT(rest->x(), drive->geometry().right());
    EXPECT_LE(rest->geometry().right(), dialog.width());
    EXPECT_GE(rest->width(), rest->fontMetrics().horizontalAdvance(rest->text()));
    EXPECT_TRUE(separator->isHidden());
    EXPECT_EQ(rest->text(), QStringLiteral("is not accessible."));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label3"))->text(),
        QStringLiteral("The device is not ready."));
}

// A screen reader reads the first line where it starts, whole, the drive included; the
// rest of the line is not read a second time.
TEST(DeviceNotReadyTest, TheFirstLineIsReadWholeWithItsDrive)
{
    installAccessibleInterfaces();
    DeviceNotReady dialog;
#ifdef Q_OS_WIN
    const QString drives[] { QStringLiteral("r:"), QStringLiteral("a:") };
    const QString lines[] { QStringLiteral("r:\\ is not accessible."),
        QStringLiteral("a:\\ is not accessible.") };
#else
    const QString drives[] { QStringLiteral("/media/usb"), QStringLiteral("/media/cdrom") };
    const QString lines[] { QStringLiteral("/media/usb is not accessible."),
        QStringLiteral("/media/cdrom is not accessible.") };
#endif
    dialog.setDrive(drives[0]);
    QAccessibleInterface* drive
        = QAccessible::queryAccessibleInterface(dialog.findChild<QLabel*>(QStringLiteral("Label1")));
    ASSERT_TRUE(drive);
    EXPECT_EQ(drive->text(QAccessible::Name), lines[0]);
    for (const char* part : { "Label2", "Label4" }) {
        QAccessibleInterface* rest
            = QAccessible::queryAccessibleInterface(dialog.findChild<QLabel*>(QString::fromLatin1(part)));
        ASSERT_TRUE(rest) << part;
        EXPECT_TRUE(rest->state().invisible) << part;
    }
    // A new failure names its own drive.
    dialog.setDrive(drives[1]);
    EXPECT_EQ(drive->text(QAccessible::Name), lines[1]);
}

#ifdef Q_OS_WIN
// On Windows the drive field holds a drive letter and its colon, and the first line reads
// as the drive's root: "r:" "\\" "is not accessible.", at the places the layout gives.
TEST(DeviceNotReadyTest, ReadsAsTheDrivesRootFollowedByIsNotAccessible)
{
    DeviceNotReady dialog;
    dialog.setDrive(QStringLiteral("r:"));
    const auto* drive = dialog.findChild<QLabel*>(QStringLiteral("Label1"));
    const auto* separator = dialog.findChild<QLabel*>(QStringLiteral("Label4"));
    const auto* rest = dialog.findChild<QLabel*>(QStringLiteral("Label2"));
    EXPECT_EQ(drive->text(), QStringLiteral("r:"));
    EXPECT_EQ(separator->text(), QStringLiteral("\\"));
    EXPECT_FALSE(separator->isHidden());
    EXPECT_EQ(rest->text(), QStringLiteral("is not accessible."));
    EXPECT_LT(drive->x(), separator->x());
    EXPECT_LT(separator->x(), rest->x());
    // The window keeps its fixed size whatever the drive text.
    const QSize size = dialog.size();
    dialog.setDrive(QStringLiteral("a: [A VERY LONG VOLUME NAME]"));
    EXPECT_EQ(dialog.size(), size);
}
#endif

TEST(DeviceNotReadyTest, TheErrorPictureIsARedDiscWithABlackCross)
{
    const QImage picture = errorPicture(32).toImage();
    ASSERT_EQ(picture.size(), QSize(32, 32));
    EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0); // outside the disc
    const auto isBlack
        = [](const QColor& c) { return c.alpha() > 240 && c.red() < 40 && c.green() < 40 && c.blue() < 40; };
    EXPECT_TRUE(isBlack(picture.pixelColor(16, 16))); // where the bars cross
    EXPECT_TRUE(isBlack(picture.pixelColor(11, 20))); // on the other diagonal
    const QColor disc = picture.pixelColor(16, 5);
    EXPECT_GT(disc.red(), 200);
    EXPECT_LT(disc.green(), 40);
    EXPECT_EQ(disc.alpha(), 255);
}

} // namespace
} // namespace quarn::ui
