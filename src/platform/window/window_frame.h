#pragma once

class QWindow;

namespace quarn::platform {

// Asks the window manager for a frame without a resize function, on top of what Qt asks
// for: Qt's Motif hints for a window with customised buttons always offer resizing, even
// for a window whose size is fixed. Call once the native window exists and before it is
// shown. Elsewhere than on X11 (Qt takes the fixed size from the window there) it does
// nothing and gives false.
bool forbidFrameResizing(QWindow& window);

} // namespace quarn::platform
