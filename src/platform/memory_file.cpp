#include "platform/memory_file.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryFile>

#include <atomic>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quarn::platform {

namespace {

// A modification time that no earlier file of this process was given.
QDateTime freshTime()
{
    static std::atomic<qint64> count { 0 };
    return QDateTime::fromMSecsSinceEpoch(946684800000 + ++count, Qt::UTC); // from 2000-01-01 on
}

#ifdef Q_OS_LINUX
bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}
#endif

} // namespace

MemoryFile::MemoryFile(const QByteArray& bytes)
{
#ifdef Q_OS_LINUX
    m_fd = ::memfd_create("quarn-store", MFD_CLOEXEC);
    if (m_fd >= 0) {
        const qint64 msecs = freshTime().toMSecsSinceEpoch();
        const timespec times[2] = { { msecs / 1000, long(msecs % 1000) * 1000000 },
            { msecs / 1000, long(msecs % 1000) * 1000000 } };
        const QString name = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
        struct stat named;
        if (writeAll(m_fd, bytes) && ::futimens(m_fd, times) == 0
            && ::stat(QFile::encodeName(name).constData(), &named) == 0) {
            m_fileName = name;
            return;
        }
        ::close(m_fd);
        m_fd = -1;
    }
    // Without in-memory files (an old kernel) or a /proc to name them by, a temporary
    // file has to do.
#endif
    m_fallback = std::make_unique<QTemporaryFile>();
    if (!m_fallback->open() || m_fallback->write(bytes) != bytes.size() || !m_fallback->flush()
        || !m_fallback->setFileTime(freshTime(), QFileDevice::FileModificationTime))
        return;
    m_fileName = m_fallback->fileName();
}

MemoryFile::~MemoryFile()
{
#ifdef Q_OS_LINUX
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

} // namespace quarn::platform
