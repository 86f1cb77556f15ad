#pragma once

#include "platform/drives/drives.h"
#include "platform/files/files.h"
#include "platform/processes/processes.h"
#include "platform/program/engine_log.h"

#include <memory>

namespace quarn::platform {

// The local services as shared handles.
std::shared_ptr<Files> sharedLocalFiles();
std::shared_ptr<Drives> sharedLocalDrives();
std::shared_ptr<Processes> sharedLocalProcesses();

// The three services and the engine's log file together, handed to the windows; tests
// replace any of them. The services are shared: a read of a folder that does not answer
// holds on to the service it reads through for as long as it runs, which may be longer
// than the window that started it.
struct Platform {
    std::shared_ptr<Files> files = sharedLocalFiles();
    std::shared_ptr<Drives> drives = sharedLocalDrives();
    std::shared_ptr<Processes> processes = sharedLocalProcesses();
    // Where the engine's output goes; "" leaves it the launcher's own.
    QString engineLog = engineLogFile();
};

} // namespace quarn::platform
