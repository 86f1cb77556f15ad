#include "platform/program/file_size_limit.h"

namespace quarn::platform {

// Windows has no file-size limit that kills a process: a write past the disk's room fails.
void reportWritesPastTheFileSizeLimit() { }

} // namespace quarn::platform
