#include "platform/store_files/memory_file.h"

#include <QTemporaryFile>

namespace quarn::platform {

// Windows names no file that lives in memory alone.
MemoryFile::MemoryFile(const QByteArray& bytes) { layOpenOnDisk(bytes); }

MemoryFile::~MemoryFile() = default;

} // namespace quarn::platform
