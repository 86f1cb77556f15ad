#pragma once

#include <chrono>

namespace quarn::platform {

// How long the window waits for a folder of the real file system to answer. A folder on a
// share that does not answer (a server that is off, a hung mount) counts as one that
// cannot be read once this has passed, and the window goes on without it.
inline constexpr std::chrono::milliseconds kFolderReadBound { 3000 };

} // namespace quarn::platform
