/*
 * Lays the bytes open in a temporary file that lives as long as m_fallback, and sets m_fileName
 * only after writing, flushing and dating it have all succeeded.
 */
#include "platform/store_files/memory_file.h"

#include "util/fresh_time.h"

#include <QTemporaryFile>

namespace quarn::platform {

void MemoryFile::layOpenOnDisk(const QByteArray& bytes)
{
    m_fallback = std::make_unique<QTemporaryFile>();
    if (!m_fallback->open() || m_fallback->write(bytes) != bytes.size() || !m_fallback->flush()
        || !m_fallback->setFileTime(freshFileTime(), QFileDevice::FileModificationTime))
        return;
    m_fileName = m_fallback->fileName();
}

} // namespace quarn::platform
