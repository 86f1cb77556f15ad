#pragma once

#include "platform/drives/drives.h"

#include <QComboBox>
#include <QString>

namespace quarn::ui {

// A drive list: the drives of platform::Drives in a drop-down list, starting at the
// current drive. driveChanged follows every change of the drive, by the user or by
// setDrive, and only a change: choosing the drive already shown raises nothing.
// The drives are asked for their texts only when the list is first shown, or when setDrive
// names a drive it does not show yet, so a list that stays hidden asks no drive but the
// current one; each asking waits for no drive longer than the folder read bound.
class DriveList final : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    // Shows the current drive, without raising driveChanged. The drives must outlive the list.
    void setDrives(const platform::Drives& drives);

    // The drive text shown.
    QString drive() const { return currentText(); }
    // Selects the drive with that text, or else with that name (raising driveChanged when it
    // differs from the one shown); false when there is no such drive.
    bool setDrive(const QString& drive);

signals:
    void driveChanged(const QString& drive);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void listAllDrives();
    int indexOf(const QString& drive) const;

    const platform::Drives* m_drives = nullptr;
    bool m_listed = false;
};

} // namespace quarn::ui
