/*
 * Answers from the kernel's mount table alone which volumes are mounted, which of them a user
 * would pick and which one holds a folder. mounts() opens the table at first use, keeps the
 * descriptor, and on later calls polls it to decide whether the cached list still stands; a reread
 * hands the whole text to parseMountInfo(). The free functions work on text or on a finished list
 * and never touch the descriptor. changed() and read() expect the caller to hold m_mutex, which is
 * not recursive.
 */
#include "platform/drives/mount_table_unix.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSet>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace quarn::platform {
namespace {

// The table writes a blank, a tab, a line break and a backslash in a field as an octal
// escape: "\040" for a blank.
QByteArray unescaped(QByteArrayView field)
{
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](qsizetype at) { return field[at] >= '0' && field[at] <= '7'; };
        // Three digits must follow the backslash, or it is copied as it stands. For "\040" the sum
        // is 0 << 6 | 4 << 3 | 0 = 32, a blank.
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            bytes += char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
            i += 3;
        } else {
            bytes += field[i];
        }
    }
    return bytes;
}

bool isUnder(const QString& path, const QString& folder)
{
    // The root already ends in the separator, so the general test below would look for a second
    // one.
    if (folder == u'/')
        return path.startsWith(u'/');
    // The separator check keeps "/media/usb2" from counting as inside "/media/usb". Reading
    // at(folder.size()) stays in range because an equal path was accepted before it.
    return path == folder || (path.startsWith(folder) && path.at(folder.size()) == u'/');
}

} // namespace

std::vector<Mount> parseMountInfo(QByteArrayView text)
{
    // ID PARENT MAJOR:MINOR ROOT MOUNT-POINT OPTIONS [OPTIONAL...] - TYPE SOURCE SUPER-OPTIONS
    std::vector<Mount> mounts;
    for (const QByteArray& line : text.toByteArray().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // Optional fields vary in number, so the type is found by the lone "-". The search starts
        // at index 6, behind the six fixed fields; a shorter line, such as the empty one after the
        // last line break, gives -1.
        const qsizetype separator = fields.indexOf(QByteArrayLiteral("-"), 6);
        if (separator < 0 || separator + 1 >= fields.size() || fields.at(4).isEmpty())
            continue;
        // Unescaping waits until after the split, since a decoded blank would otherwise cut the
        // mount point in two.
        mounts.push_back({ QFile::decodeName(unescaped(fields.at(4))),
            QString::fromLocal8Bit(unescaped(fields.at(separator + 1))) });
    }
    return mounts;
}

bool isUserVolume(const Mount& mount)
{
    static const QSet<QString> pseudoTypes {
        QStringLiteral("autofs"),
        QStringLiteral("binfmt_misc"),
        QStringLiteral("bpf"),
        QStringLiteral("cgroup"),
        QStringLiteral("cgroup2"),
        QStringLiteral("configfs"),
        QStringLiteral("debugfs"),
        QStringLiteral("devpts"),
        QStringLiteral("devtmpfs"),
        QStringLiteral("efivarfs"),
        QStringLiteral("fusectl"),
        QStringLiteral("hugetlbfs"),
        QStringLiteral("mqueue"),
        QStringLiteral("nsfs"),
        QStringLiteral("proc"),
        QStringLiteral("pstore"),
        QStringLiteral("ramfs"),
        QStringLiteral("rootfs"),
        QStringLiteral("rpc_pipefs"),
        QStringLiteral("securityfs"),
        QStringLiteral("selinuxfs"),
        QStringLiteral("sysfs"),
        QStringLiteral("tmpfs"),
        QStringLiteral("tracefs"),
    };
    if (pseudoTypes.contains(mount.type))
        return false;
    static const QStringList systemFolders { QStringLiteral("/proc"), QStringLiteral("/sys"),
        QStringLiteral("/dev"), QStringLiteral("/var/run"), QStringLiteral("/var/lock"),
        QStringLiteral("/snap") };
    for (const QString& folder : systemFolders)
        if (isUnder(mount.mountPoint, folder))
            return false;
    // Under /run only /run/media counts: "/run/media/usb" is kept, "/run/lock" is not.
    return !isUnder(mount.mountPoint, QStringLiteral("/run"))
        || isUnder(mount.mountPoint, QStringLiteral("/run/media"));
}

QString mountPointHolding(const std::vector<Mount>& mounts, const QString& folder)
{
    QString holding;
    for (const Mount& mount : mounts)
        if (mount.mountPoint.size() > holding.size() && isUnder(folder, mount.mountPoint))
            holding = mount.mountPoint;
    return holding;
}

MountTable::MountTable(QString path)
    : m_path(std::move(path))
{
}

MountTable::~MountTable()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

std::vector<Mount> MountTable::mounts()
{
    const std::lock_guard lock(m_mutex);
    // changed() needs an open descriptor, so the order of this test matters.
    if (m_descriptor < 0 || changed())
        read();
    return m_mounts;
}

int MountTable::reads() const
{
    const std::lock_guard lock(m_mutex);
    return m_reads;
}

bool MountTable::changed() const
{
    // A timeout of zero makes this a look without waiting.
    pollfd table { m_descriptor, POLLPRI, 0 };
    return ::poll(&table, 1, 0) > 0 && (table.revents & (POLLPRI | POLLERR)) != 0;
}

// A table that cannot be read holds no mounts; the next look tries again.
void MountTable::read()
{
    if (m_descriptor < 0)
        m_descriptor = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
    m_mounts.clear();
    // The descriptor stays open between reads so that the kernel can mark it, hence the rewind.
    // After a failure it is reset to -1, which makes the next mounts() open the table again.
    if (m_descriptor < 0 || ::lseek(m_descriptor, 0, SEEK_SET) != 0) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = -1;
        return;
    }
    ++m_reads;
    QByteArray text;
    std::array<char, 16384> buffer;
    for (;;) {
        const ssize_t got = ::read(m_descriptor, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(buffer.data(), got);
    }
    m_mounts = parseMountInfo(text);
}

} // namespace quarn::platform
