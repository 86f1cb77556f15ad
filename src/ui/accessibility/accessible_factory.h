#pragma once

namespace quarn::ui {

// Registers the launcher's own accessible interfaces: check boxes, drop-down lists
// (drive lists included), page tabs and the main window's frame. The toolkit's factory is asked first for the
// classes it knows, so these serve the launcher's own subclasses. Once the QApplication
// exists; calling it again changes nothing.
void installAccessibleInterfaces();

} // namespace quarn::ui
