#pragma once

#include <QDialog>
#include <QPointer>

class QWidget;

namespace quarn::ui {

// The folder pickers and Device Not Ready: neither button is the cancel button and there is
// no close box, so Escape and a close request from the window manager leave the dialog
// open. Before each showing the dialog is kept off the task bar, owned by its owner where
// the system needs an owner for that (Windows; elsewhere it has no owner window), in the
// middle of the screen as its design puts it (a dialog is otherwise centred over its
// owner), with the program's icon.
class OwnedDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    void reject() override;

    // The window the dialog belongs to on Windows, which owns it from its next showing on;
    // none gives a hidden owner of its own.
    void setOwner(QWidget* owner);
    void setVisible(bool visible) override;

private:
    QPointer<QWidget> m_owner;
};

} // namespace quarn::ui
