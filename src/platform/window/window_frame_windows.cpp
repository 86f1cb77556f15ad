#include "platform/window/window_frame.h"

namespace quarn::platform {

// The system takes a fixed size from the window itself and draws no resize border for it.
bool forbidFrameResizing(QWindow&) { return false; }

} // namespace quarn::platform
