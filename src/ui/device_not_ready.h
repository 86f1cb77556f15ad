#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

#include <memory>

namespace Ui {
class DeviceNotReady;
}

namespace quarn::ui {

// "Device Not Ready" (Form4): names a drive that a folder picker could not read and offers
// Retry and Cancel. The dialog only reports the two buttons; what they do to the pickers is
// up to whoever shows it. It is application modal with no owner window, and because one
// showing may start while an earlier one still waits (a failed Retry shows it again from
// within its own handler), the one who shows it waits for hidden() rather than using exec().
class DeviceNotReady final : public QDialog {
    Q_OBJECT
public:
    explicit DeviceNotReady(QWidget* parent = nullptr);
    ~DeviceNotReady() override;

    // The drive field, Label1.
    QString drive() const;
    void setDrive(const QString& drive);

    void setVisible(bool visible) override;
    // Neither button is the cancel button and there is no close box.
    void reject() override;

signals:
    void retryClicked();
    void cancelClicked();
    // Every hiding, whoever hides it.
    void hidden();

private:
    void layOut();

    std::unique_ptr<Ui::DeviceNotReady> m_ui;
};

// The error picture: a red disc with a black diagonal cross, size pixels square.
QPixmap errorPicture(int size);

} // namespace quarn::ui
