/*
 * Gives a dialog its native window, owner, position and icon in one pass ahead of its showing.
 */
#include "ui/folder_pickers/dialog_showing.h"

#include "platform/window/window_frame.h"
#include "ui/layout/screen_fit.h"
#include "ui/widgets/launcher_icon.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>

namespace quarn::ui {

void prepareShowing(QDialog& dialog, QWidget* owner)
{
    if (!dialog.windowHandle())
        static_cast<void>(dialog.winId()); // makes the window, as create() would
    platform::keepOffTaskBar(*dialog.windowHandle(), owner ? owner->windowHandle() : nullptr);
    if (dialog.windowHandle()->transientParent())
        centreOnScreen(dialog);
    // With no icon of its own a dialog reports the application's, so equal keys mean none was set.
    if (dialog.windowIcon().cacheKey() == QApplication::windowIcon().cacheKey())
        dialog.setWindowIcon(launcherIcon());
}

} // namespace quarn::ui
