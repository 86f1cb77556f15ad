#include "platform/store_files/file_lock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quarn::platform {

struct FileLock::Held {
    QString path;
    int fd;
};

namespace {

int openLockFile(const QByteArray& path)
{
    return ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
}

// A holder removes the file before it lets go, so a lock won on a file that has lost its
// name guards nothing: the next taker has made a new file under that name.
bool stillNamed(int fd, const QByteArray& path)
{
    struct stat opened;
    struct stat named;
    return ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// A wait for the lock in a blocking flock, on a thread of its own, so that the caller can
// go on painting meanwhile and the lock goes to whoever asked first, as the kernel queues
// them. A wait given up ends when the holder lets go; the thread then lets go at once.
struct Waiter {
    std::mutex mutex;
    int fd = -1;
    bool finished = false;
    bool locked = false;
    bool abandoned = false;
};

// The locked fd, or -1 when the deadline passed first. Takes fd over.
int waitForLock(int fd, QDeadlineTimer deadline, const std::function<void()>& waitAWhile)
{
    auto waiter = std::make_shared<Waiter>();
    waiter->fd = fd;
    std::thread([waiter] {
        int result;
        do
            result = ::flock(waiter->fd, LOCK_EX);
        while (result != 0 && errno == EINTR);
        const std::lock_guard guard(waiter->mutex);
        waiter->finished = true;
        waiter->locked = result == 0;
        if (waiter->abandoned || !waiter->locked) {
            ::close(waiter->fd);
            waiter->fd = -1;
        }
    }).detach();
    for (;;) {
        {
            const std::lock_guard guard(waiter->mutex);
            if (waiter->finished)
                return waiter->fd;
            if (deadline.hasExpired()) {
                waiter->abandoned = true;
                return -1;
            }
        }
        waitAWhile();
    }
}

} // namespace

std::unique_ptr<FileLock> FileLock::take(
    const QString& path, QDeadlineTimer deadline, const std::function<void()>& waitAWhile)
{
    const QByteArray name = QFile::encodeName(path);
    for (;;) {
        int fd = openLockFile(name);
        if (fd < 0)
            return nullptr;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK) {
                ::close(fd);
                return nullptr;
            }
            fd = waitForLock(fd, deadline, waitAWhile);
            if (fd < 0)
                return nullptr;
        }
        if (stillNamed(fd, name))
            return std::unique_ptr<FileLock>(new FileLock(std::make_unique<Held>(Held { path, fd })));
        ::close(fd);
        if (deadline.hasExpired())
            return nullptr;
    }
}

FileLock::FileLock(std::unique_ptr<Held> held)
    : m_held(std::move(held))
{
}

FileLock::~FileLock()
{
    const QByteArray name = QFile::encodeName(m_held->path);
    if (stillNamed(m_held->fd, name))
        ::unlink(name.constData());
    ::close(m_held->fd);
}

} // namespace quarn::platform
