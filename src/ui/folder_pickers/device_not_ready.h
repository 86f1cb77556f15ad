#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>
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
// off the task bar); a failed Retry
// shows it again within the same wait, so whoever shows it waits in an event loop of its
// own, which ends on the answer rather than on the first hiding as exec() would.
class DeviceNotReady final : public QDialog {
    Q_OBJECT
public:
    explicit DeviceNotReady(QWidget* parent = nullptr);
    ~DeviceNotReady() override;

    // The drive field, Label1.
    QString drive() const;
    void setDrive(const QString& drive);

    // Neither button is the cancel button and there is no close box.
    void reject() override;

    // The window the dialog belongs to on Windows, which owns it from its next showing on
    // (elsewhere the dialog has no owner window); none gives a hidden owner of its own.
    void setOwner(QWidget* owner);
    // Before each showing, the dialog is kept off the task bar and above its owner (Windows).
    void setVisible(bool visible) override;

signals:
    void retryClicked();
    void cancelClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void layOut();

    std::unique_ptr<Ui::DeviceNotReady> m_ui;
    std::unique_ptr<TwipsPlaces> m_places;
    QPointer<QWidget> m_owner;
};

// The error picture: a red disc with a black diagonal cross, size pixels square.
QPixmap errorPicture(int size);

} // namespace quarn::ui
