#pragma once

// An exclusive lock between processes on a file of the caller's own. The kernel lets go of
// it when its holder ends, killed or not; the file is removed while the lock is still held,
// so a holder that ran to its end leaves nothing behind.

#include <QDeadlineTimer>
#include <QString>

#include <functional>
#include <memory>

namespace quarn::platform {

class FileLock final {
public:
    // Takes the lock of path, creating the file. While another process holds it, calls
    // waitAWhile() again and again until the lock is taken or the deadline has passed;
    // waitAWhile should return after a few milliseconds. nullptr when the lock was not
    // taken: another holder until the deadline, or a file that cannot be opened (a folder
    // or a link in its place).
    static std::unique_ptr<FileLock> take(
        const QString& path, QDeadlineTimer deadline, const std::function<void()>& waitAWhile);

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    struct Held; // what each system keeps while the lock is held
    explicit FileLock(std::unique_ptr<Held> held);

    std::unique_ptr<Held> m_held;
};

} // namespace quarn::platform
