#pragma once

#include "ui/folder_pickers/owned_dialog.h"

#include <QPixmap>
#include <QString>

#include <memory>

namespace Ui {
class DeviceNotReady;
}

namespace quarn::ui {

class TwipsPlaces;

// "Device Not Ready" (Form4): names a drive that a folder picker could not read and offers
// Retry and Cancel. The dialog only reports the two buttons; what they do to the pickers is
// up to whoever shows it. It is application modal with no owner window (on Windows the
// picker that raised it, or the main window, owns it, which keeps it above that window and
// off the task bar); a failed Retry shows it again within the same wait, so whoever shows it
// waits in an event loop of its own, which ends on the answer rather than on the first
// hiding as exec() would.
class DeviceNotReady final : public OwnedDialog {
    Q_OBJECT
public:
    explicit DeviceNotReady(QWidget* parent = nullptr);
    ~DeviceNotReady() override;

    // The drive field, Label1.
    QString drive() const;
    void setDrive(const QString& drive);

signals:
    void retryClicked();
    void cancelClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void layOut();

    std::unique_ptr<Ui::DeviceNotReady> m_ui;
    std::unique_ptr<TwipsPlaces> m_places;
};

// The error picture: a red disc with a black diagonal cross, size pixels square.
QPixmap errorPicture(int size);

} // namespace quarn::ui
