// The two dialogs laid out as they were designed: each control at its place in twips
// (left, top, width, height, relative to the client area or to the frame that holds it),
// scaled by the one factor the windows share, and the client area itself.

#include "support/fake_drives.h"
#include "ui/folder_pickers/device_not_ready.h"
#include "ui/folder_pickers/folder_picker.h"
#include "ui/layout/twips.h"

#include <QGroupBox>
#include <gtest/gtest.h>

#include <memory>

#include <span>

using namespace Qt::StringLiterals;

namespace quarn::ui {
namespace {

struct DesignedPlace {
    const char* name;
    int left, top, width, height;
};

// The factor is the windows' own setting; the twips are the design's.
double twipsInPixels(int twips) { return twips / 15.0 * twipScale(); }

void expectPlaces(
    const QWidget& dialog, int clientWidth, int clientHeight, std::span<const DesignedPlace> places)
{
    EXPECT_NEAR(dialog.width(), twipsInPixels(clientWidth), 1.0);
    EXPECT_NEAR(dialog.height(), twipsInPixels(clientHeight), 1.0);
    for (const DesignedPlace& place : places) {
        SCOPED_TRACE(place.name);
        const auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(place.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_NEAR(widget->x(), twipsInPixels(place.left), 1.0);
        EXPECT_NEAR(widget->y(), twipsInPixels(place.top), 1.0);
        EXPECT_NEAR(widget->width(), twipsInPixels(place.width), 1.0);
        EXPECT_NEAR(widget->height(), twipsInPixels(place.height), 1.0);
    }
}

TEST(DialogPlaces, FolderPicker)
{
    const auto sharedDrives = std::make_shared<test::FakeDrives>();
    test::FakeDrives& drives = *sharedDrives;
    drives.setDrives({ QStringLiteral("/") });
    drives.setCurrentDrive(QStringLiteral("/"));
    drives.setCurrentFolder(QStringLiteral("/"), QStringLiteral("/"));
    const FolderPicker picker(PickerKind::Pwad, sharedDrives);
    const DesignedPlace places[] {
        { "Label1", 90, 30, 4425, 435 },
        { "Frame2", 90, 510, 4425, 2475 },
        { "Dir2", 150, 300, 4125, 1665 },
        { "Drive2", 150, 2070, 4125, 315 },
        { "Command1", 870, 3090, 1035, 315 },
        { "Command2", 2700, 3090, 1035, 315 },
    };
    expectPlaces(picker, 4605, 3465, places);
    EXPECT_EQ(picker.findChild<QWidget*>(QStringLiteral("Dir2"))->parentWidget()->objectName(), u"Frame2"_s);
    EXPECT_EQ(
        picker.findChild<QWidget*>(QStringLiteral("Drive2"))->parentWidget()->objectName(), u"Frame2"_s);
}

// As created, with the drive field still empty, the first line needs no more room than
// the design gave it; the drive field and the text after it follow the drive's name (see
// the folder picker tests), so only the picture, the second line and the buttons are fixed.
TEST(DialogPlaces, DeviceNotReady)
{
    const DeviceNotReady dialog;
    const DesignedPlace places[] {
        { "Image1", 90, 60, 480, 480 },
        { "Label3", 690, 330, 1725, 195 },
        { "Command1", 510, 900, 705, 315 },
        { "Command2", 1260, 900, 705, 315 },
    };
    expectPlaces(dialog, 2445, 1260, places);
    const auto* field = dialog.findChild<QWidget*>(QStringLiteral("Label1"));
    ASSERT_NE(field, nullptr);
    EXPECT_NEAR(field->x(), twipsInPixels(690), 1.0);
    EXPECT_NEAR(field->y(), twipsInPixels(60), 1.0);
}

} // namespace
} // namespace quarn::ui
