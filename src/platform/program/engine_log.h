#pragma once

#include <QString>

namespace quarn::platform {

// The file the engine's standard output and error go to, per user:
// $XDG_STATE_HOME/quarn-launcher/engine.log (~/.local/state when XDG_STATE_HOME is not
// set) on Unix, %LOCALAPPDATA%\Quarn Launcher\engine.log on Windows. "" when the account
// has no such folder; the engine then writes where the launcher does.
QString engineLogFile();

} // namespace quarn::platform
