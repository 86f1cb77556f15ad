#include "platform/store_files/file_lock.h"

#include <QLockFile>

namespace quarn::platform {

struct FileLock::Held {
    explicit Held(const QString& path)
        : file(path)
    {
    }
    QLockFile file;
};

// Windows keeps the user's store in the registry; the INI store serves tests there, and
// Qt's lock file is enough for them.
std::unique_ptr<FileLock> FileLock::take(
    const QString& path, QDeadlineTimer deadline, const std::function<void()>& waitAWhile)
{
    auto held = std::make_unique<Held>(path);
    while (!held->file.tryLock(0)) {
        if (held->file.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return nullptr;
        waitAWhile();
    }
    return std::unique_ptr<FileLock>(new FileLock(std::move(held)));
}

FileLock::FileLock(std::unique_ptr<Held> held)
    : m_held(std::move(held))
{
}

FileLock::~FileLock() = default;

} // namespace quarn::platform
