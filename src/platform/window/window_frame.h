#pragma once

class QWindow;

namespace quarn::platform {

// Asks the window manager for a frame without a resize function, on top of what Qt asks
// for: Qt's Motif hints for a window with customised buttons always offer resizing, even
// for a window whose size is fixed. Call once the native window exists and before it is
// shown. Elsewhere than on X11 (Qt takes the fixed size from the window there) it does
// nothing and gives false.
bool forbidFrameResizing(QWindow& window);

// Keeps a dialog off the task bar and above the window it belongs to: on Windows an unowned
// window gets a task bar button, and an owned one stays above its owner only, so the dialog
// is owned by owner (the window it keeps disabled while it is shown), or, with none, by a
// hidden window of the program's own. Call before each showing: the owner may have changed.
// Elsewhere (a window manager gives a dialog no task bar entry of its own) it does nothing
// and gives false.
bool keepOffTaskBar(QWindow& dialog, QWindow* owner);

} // namespace quarn::platform
