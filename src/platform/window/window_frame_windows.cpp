#include "platform/window/window_frame.h"

#include <QScreen>
#include <QWindow>

namespace quarn::platform {

// The system takes a fixed size from the window itself and draws no resize border for it.
bool forbidFrameResizing(QWindow&) { return false; }

bool keepOffTaskBar(QWindow& dialog)
{
    // Never shown; Qt hands the system its window as the dialog's owner.
    static QWindow* const owner = [] {
        auto* window = new QWindow;
        window->setFlags(Qt::Tool | Qt::FramelessWindowHint);
        window->create();
        return window;
    }();
    // A dialog with an owner is centred over it: the owner covers the screen's room.
    if (const QScreen* screen = dialog.screen())
        owner->setGeometry(screen->availableGeometry());
    dialog.setTransientParent(owner);
    return true;
}

} // namespace quarn::platform
