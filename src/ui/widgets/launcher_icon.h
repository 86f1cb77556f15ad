#pragma once

#include <QIcon>

namespace quarn::ui {

// The program's icon, for the main window, the folder pickers and Device Not Ready.
QIcon launcherIcon();

} // namespace quarn::ui
