#include "platform/platform.h"

namespace quarn::platform {

// The local services are statics that the program's end destroys only when no work of a
// Deferred is still out (see programEnd); until then these handles may be shared freely.
std::shared_ptr<Files> sharedLocalFiles() { return { std::shared_ptr<void>(), &localFiles() }; }

std::shared_ptr<Drives> sharedLocalDrives() { return { std::shared_ptr<void>(), &localDrives() }; }

std::shared_ptr<Processes> sharedLocalProcesses() { return { std::shared_ptr<void>(), &localProcesses() }; }

} // namespace quarn::platform
