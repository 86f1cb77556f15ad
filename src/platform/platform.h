#pragma once

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/processes.h"

namespace quarn::platform {

// The three services together, handed to the windows; tests replace any of them.
struct Platform {
    Files* files = &localFiles();
    Drives* drives = &localDrives();
    Processes* processes = &localProcesses();
};

} // namespace quarn::platform
