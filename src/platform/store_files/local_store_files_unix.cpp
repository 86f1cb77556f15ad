#include "platform/store_files/local_store_files.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarn::platform {

namespace {

using Status = FileContents::Status;

// As many links as the kernel follows in one path before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

FileKind kindOf(const struct stat& status)
{
    return S_ISREG(status.st_mode) ? FileKind::Regular : FileKind::Other;
}

// As the kernel's rule for links in shared sticky folders, everywhere: only this user's
// and the administrator's links are followed, and their files replaced.
bool isOwnOrSystems(const struct stat& status) { return status.st_uid == ::geteuid() || status.st_uid == 0; }

// qt_error_string(), unlike strerror(), is safe beside the folder reads' threads.
QString systemReason(int error) { return qt_error_string(error); }

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

// path with its folder free of links: the name a rename, a temporary file and a kept
// copy beside it all refer to.
QByteArray withRealFolder(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray name = slash < 0 ? path : path.sliced(slash + 1);
    char* folder = ::realpath(folderOf(path).constData(), nullptr);
    if (!folder)
        return path;
    QByteArray real(folder);
    std::free(folder);
    if (!real.endsWith('/'))
        real += '/';
    return real + name;
}

std::optional<QByteArray> linkTarget(const QByteArray& link, qint64 size)
{
    QByteArray target(size > 0 ? size + 1 : PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.constData(), target.data(), target.size());
    if (length <= 0 || length >= target.size())
        return std::nullopt;
    target.truncate(length);
    if (target.startsWith('/'))
        return target;
    return QByteArray(folderOf(link) + '/' + target);
}

class LocalStoreFiles final : public LocalStoreFilesBase {
public:
    std::optional<LinkEnd> followLinks(const QString& path) const override
    {
        QByteArray current = QFile::encodeName(path);
        for (int hops = 0; hops <= kMaxLinks; ++hops) {
            struct stat status;
            if (::lstat(current.constData(), &status) != 0) {
                if (errno != ENOENT)
                    return std::nullopt;
                return LinkEnd { QFile::decodeName(withRealFolder(current)), FileKind::Absent, {} };
            }
            const QString planted = isOwnOrSystems(status) ? QString() : QFile::decodeName(current);
            if (!S_ISLNK(status.st_mode) || !planted.isEmpty())
                return LinkEnd { QFile::decodeName(withRealFolder(current)), kindOf(status), planted };
            const std::optional<QByteArray> target = linkTarget(current, status.st_size);
            if (!target)
                return std::nullopt;
            current = *target;
        }
        return std::nullopt;
    }

    FileContents readFile(const QString& path, qint64 limit) const override
    {
        const std::optional<LinkEnd> end = followLinks(path);
        if (std::optional<FileContents> refused = refusalOf(end))
            return *refused;
        // The name may have been swapped for something else since: O_NOFOLLOW and
        // O_NONBLOCK keep that from following a new link or blocking on a FIFO, and fstat
        // tells what was opened.
        const int fd = ::open(QFile::encodeName(end->path).constData(),
            O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return { errno == ENOENT ? Status::Absent : Status::Unreadable, {} };
        FileContents contents = readOpened(fd, limit);
        ::close(fd);
        return contents;
    }

    QString makeFolder(const QString& folder) const override
    {
        // The missing folders, the deepest first, up to the first one that is there.
        QList<QByteArray> missing;
        struct stat status;
        for (QByteArray path = QFile::encodeName(folder);; path = folderOf(path)) {
            if (::stat(path.constData(), &status) == 0) {
                if (!S_ISDIR(status.st_mode))
                    return systemReason(ENOTDIR);
                break;
            }
            if (errno != ENOENT)
                return systemReason(errno);
            missing.append(path);
            if (folderOf(path) == path || folderOf(path) == ".")
                break;
        }
        std::reverse(missing.begin(), missing.end());
        for (const QByteArray& path : missing) {
            if (::mkdir(path.constData(), 0700) != 0) {
                if (errno != EEXIST)
                    return systemReason(errno);
                continue; // made by someone else meanwhile: theirs, as it is
            }
            // The umask may have taken bits from mkdir's mode; chmod sets them whatever it is.
            if (::chmod(path.constData(), 0700) != 0)
                return systemReason(errno);
        }
        return {};
    }

    WrittenFile writeFileBeside(const QString& base, const QString& stem, const QByteArray& bytes,
        const QString& modeOf) const override
    {
        mode_t mode = 0600;
        if (!modeOf.isEmpty()) {
            struct stat status;
            if (::stat(QFile::encodeName(modeOf).constData(), &status) != 0)
                return { {}, systemReason(errno) };
            mode = status.st_mode & 07777;
        }
        QByteArray name = QFile::encodeName(base + stem) + "XXXXXX";
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return { {}, systemReason(errno) };
        const bool written = writeAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
        const int error = errno;
        if (::close(fd) != 0 || !written) {
            ::unlink(name.constData());
            return { {}, systemReason(written ? errno : error) };
        }
        return { QFile::decodeName(name), {} };
    }

    bool replaceFile(const QString& from, const QString& to, QString& reason) const override
    {
        if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
            return true;
        reason = systemReason(errno);
        return false;
    }

    Kept renameWithoutReplacing(const QString& from, const QString& to, QString& reason) const override
    {
        const QByteArray source = QFile::encodeName(from);
        const QByteArray target = QFile::encodeName(to);
        if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
            return Kept::Done;
        if (errno == EEXIST)
            return Kept::Taken;
        if (errno != EINVAL && errno != ENOSYS) {
            reason = systemReason(errno);
            return Kept::Failed;
        }
        // A file system that cannot rename so: a second name, then the first one gone.
        if (::link(source.constData(), target.constData()) != 0) {
            if (errno == EEXIST)
                return Kept::Taken;
            reason = systemReason(errno);
            return Kept::Failed;
        }
        ::unlink(source.constData());
        return Kept::Done;
    }

private:
    static FileContents readOpened(int fd, qint64 limit)
    {
        struct stat status;
        if (::fstat(fd, &status) != 0)
            return { Status::Unreadable, {} };
        if (!S_ISREG(status.st_mode))
            return { Status::NotAFile, {} };
        if (status.st_size > limit)
            return { Status::TooLarge, {} };
        // The file may grow while it is read: one byte more than the limit tells.
        QByteArray bytes(qsizetype(std::min<qint64>(status.st_size, limit) + 1), '\0');
        qsizetype length = 0;
        for (;;) {
            if (length == bytes.size()) {
                if (length > limit)
                    return { Status::TooLarge, {} };
                bytes.resize(std::min<qint64>(qint64(bytes.size()) * 2, limit + 1));
            }
            const ssize_t got = ::read(fd, bytes.data() + length, std::size_t(bytes.size() - length));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return { Status::Unreadable, {} };
            if (got == 0)
                break;
            length += got;
        }
        if (length > limit)
            return { Status::TooLarge, {} };
        bytes.truncate(length);
        return { Status::Read, bytes };
    }
};

} // namespace

StoreFiles& localStoreFiles()
{
    static LocalStoreFiles files;
    return files;
}

} // namespace quarn::platform
