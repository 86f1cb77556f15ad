#pragma once

class QWindow;

namespace quarn::platform {

// Asks the window manager for a frame without a resize function, on top of what Qt asks
// for: Qt's Motif hints for a window with customised buttons always offer resizing, even
// for a window whose size is fixed. Call once the native window exists and before it is
// shown. Elsewhere than on X11 (Qt takes the fixed size from the window there) it does
// nothing and gives false.
bool forbidFrameResizing(QWindow& window);

// Keeps a dialog off the task bar while it has no owner among the program's windows: on
// Windows an unowned window gets a task bar button, so the dialog is owned by a hidden
// window of the program's own, as the system's own dialog programs do. Call before the
// dialog is first shown. Elsewhere (a window manager gives a dialog no task bar entry of
// its own) it does nothing and gives false.
bool keepOffTaskBar(QWindow& dialog);

} // namespace quarn::platform
