#pragma once

#include <QString>

namespace quarn::platform {

// The process's current folder as a path text that opens it: the absolute path with the
// system's separators, or "." where that path cannot be told as text (on Unix, a folder
// name that is not valid UTF-8), so that the folder reaches the system as it is instead of
// re-encoded into a name that does not exist. Once the folder has been removed, the path it was last seen
// under, or "" when it never was.
QString currentFolderPath();

} // namespace quarn::platform
