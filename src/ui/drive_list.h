#pragma once

#include "platform/drives.h"

#include <QComboBox>
#include <QString>

namespace quarn::ui {

// A drive list: the drives of platform::Drives in a drop-down list, starting at the
// current drive. driveChanged follows every change of the drive, by the user or by
// setDrive, and only a change: choosing the drive already shown raises nothing.
class DriveList final : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    // Fills the list and selects the current drive, without raising driveChanged.
    void setDrives(const platform::Drives& drives);

    // The drive text shown.
    QString drive() const { return currentText(); }
    // Selects the drive with that text (raising driveChanged when it differs from the one
    // shown); false when the list has no such drive.
    bool setDrive(const QString& drive);

signals:
    void driveChanged(const QString& drive);
};

} // namespace quarn::ui
