/*
 * Fills a combo box from platform::Drives and turns its index changes into driveChanged with the
 * drive's text.
 */
#include "ui/drive_list.h"

#include <QSignalBlocker>

namespace quarn::ui {

DriveList::DriveList(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1 means no current entry, so there is no drive to report.
        if (index >= 0)
            emit driveChanged(itemText(index));
    });
}

void DriveList::setDrives(const platform::Drives& drives)
{
    const QSignalBlocker blocker(this);
    clear();
    addItems(drives.drives());
    const QString current = drives.currentDrive();
    // A current drive missing from the list is appended, so that the selection below has an entry
    // to find.
    if (findText(current) < 0)
        addItem(current);
    setCurrentIndex(findText(current));
}

bool DriveList::setDrive(const QString& drive)
{
    const int index = findText(drive);
    if (index < 0)
        return false;
    setCurrentIndex(index);
    return true;
}

} // namespace quarn::ui
