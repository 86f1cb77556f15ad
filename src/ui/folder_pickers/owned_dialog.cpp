/*
 * Before QDialog shows the dialog, setVisible() makes its native window, ties that to the owner,
 * then places it and sets its icon.
 */
#include "ui/folder_pickers/owned_dialog.h"

#include "platform/window/window_frame.h"
#include "ui/layout/screen_fit.h"
#include "ui/widgets/launcher_icon.h"

#include <QApplication>
#include <QWindow>

namespace quarn::ui {

void OwnedDialog::reject() { }

void OwnedDialog::setOwner(QWidget* owner) { m_owner = owner; }

void OwnedDialog::setVisible(bool visible)
{
    if (visible) {
        // windowHandle() is null until the native window exists, and the next call dereferences
        // it.
        if (!windowHandle())
            static_cast<void>(winId()); // makes the window, as create() would
        platform::keepOffTaskBar(*windowHandle(), m_owner ? m_owner->windowHandle() : nullptr);
        if (windowHandle()->transientParent())
            centreOnScreen(*this);
        // Equal keys mean the application's icon still applies; an icon set on the dialog is kept.
        if (windowIcon().cacheKey() == QApplication::windowIcon().cacheKey())
            setWindowIcon(launcherIcon());
    }
    QDialog::setVisible(visible);
}

} // namespace quarn::ui
