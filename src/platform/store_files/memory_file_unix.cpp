/*
 * Puts the bytes into an anonymous memory file and names it through /proc/self/fd, so the name
 * works only while m_fd stays open; if a step fails, the disk fallback takes over.
 */
#include "platform/store_files/memory_file.h"

#include "util/fresh_time.h"

#include <QFile>
#include <QTemporaryFile>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarn::platform {

namespace {

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    // write may take only part of the bytes, so each round goes on from where the last one
    // stopped.
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

MemoryFile::MemoryFile(const QByteArray& bytes)
{
    m_fd = ::memfd_create("quarn-store", MFD_CLOEXEC);
    if (m_fd >= 0) {
        const qint64 msecs = freshFileTime().toMSecsSinceEpoch();
        // Access and modification time, each split into seconds and nanoseconds: 1500 ms becomes 1
        // s and 500000000 ns.
        const timespec times[2] = { { msecs / 1000, long(msecs % 1000) * 1000000 },
            { msecs / 1000, long(msecs % 1000) * 1000000 } };
        const QString name = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
        struct stat named;
        // The time is set after writing, which would change it again; stat then proves that the
        // name can be reached.
        if (writeAll(m_fd, bytes) && ::futimens(m_fd, times) == 0
            && ::stat(QFile::encodeName(name).constData(), &named) == 0) {
            m_fileName = name;
            return;
        }
        ::close(m_fd);
        // Keeps the destructor from closing the descriptor a second time.
        m_fd = -1;
    }
    // Without in-memory files (an old kernel) or a /proc to name them by, a temporary
    // file has to do.
    layOpenOnDisk(bytes);
}

MemoryFile::~MemoryFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace quarn::platform
