#pragma once

namespace quarn::platform {

// Makes a write past the process's file-size limit (`ulimit -f`) fail with its reason,
// "File too large", instead of killing the launcher with SIGXFSZ, so that a save refused so
// says why and loses nothing. A started engine gets the system's usual handling again.
// Called first thing in main().
void reportWritesPastTheFileSizeLimit();

} // namespace quarn::platform
