#include "platform/window/window_frame.h"

#include <QWindow>

namespace quarn::platform {

// The system takes a fixed size from the window itself and draws no resize border for it.
bool forbidFrameResizing(QWindow&) { return false; }

bool keepOffTaskBar(QWindow& dialog, QWindow* owner)
{
    if (owner) {
        dialog.setTransientParent(owner);
        return true;
    }
    // Never shown; Qt hands the system its window as the dialog's owner.
    static QWindow* const hidden = [] {
        auto* window = new QWindow;
        window->setFlags(Qt::Tool | Qt::FramelessWindowHint);
        window->create();
        return window;
    }();
    dialog.setTransientParent(hidden);
    return true;
}

} // namespace quarn::platform
