#include "platform/current_folder.h"
#include "platform/drives.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <iterator>
#else
#include <QFile>
#include <QSet>
#include <QStorageInfo>

#include <dirent.h>

#include <algorithm>
#endif

namespace quarn::platform {
namespace {

// Whether the folder can be listed; each platform has its own test below.
bool isListable(const QString& folder);

// folder itself when it can be listed.
std::optional<QString> listable(const QString& folder)
{
    if (!isListable(folder))
        return std::nullopt;
    return folder;
}

// The subfolders' names, not hidden, sorted the way a user reads them. A name read from
// bytes that are not valid UTF-8 holds U+FFFD in their place and no longer names its
// folder, so that folder is left out: it could be shown but never opened.
std::optional<QStringList> visibleSubfolders(const QString& folder)
{
    if (!isListable(folder))
        return std::nullopt;
    const QDir dir(folder);
    QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    names.removeIf([&dir](const QString& name) {
        return name.contains(QChar::ReplacementCharacter) && !QFileInfo(dir.filePath(name)).isDir();
    });
    return names;
}

#ifdef Q_OS_WIN

// A drive is a drive letter with its colon, "c:"; each keeps its own current folder.
QString driveOfPath(const QString& path) { return path.left(2).toLower(); }

bool isListable(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable();
}

class LocalDrives final : public Drives {
public:
    QStringList drives() const override
    {
        QStringList result;
        for (const QFileInfo& root : QDir::drives())
            result << driveOfPath(root.path());
        return result;
    }

    QString currentDrive() const override { return driveOfPath(QDir::currentPath()); }

    std::optional<QString> currentFolderOf(const QString& drive) const override
    {
        if (drive.size() < 2 || !drive.at(0).isLetter() || drive.at(1) != u':')
            return std::nullopt;
        // "q:." is the drive's own current folder, which the system keeps in the
        // environment variable "=Q:" (the C runtime's _wgetdcwd under Wine only ever
        // answers the root, and Wine ends the answer for a bare "q:" with a separator).
        const QString relative = drive.left(2) + u'.';
        // The longest path Windows knows; one more and Wine's byte count of the buffer
        // no longer fits its 16 bits, and it refuses any drive with a folder of its own.
        wchar_t buffer[32767];
        const DWORD size = GetFullPathNameW(reinterpret_cast<const wchar_t*>(relative.utf16()),
            static_cast<DWORD>(std::size(buffer)), buffer, nullptr);
        if (size == 0 || size >= std::size(buffer))
            return std::nullopt;
        const QString folder = QDir::fromNativeSeparators(QString::fromWCharArray(buffer, int(size)));
        return listable(folder);
    }

    std::optional<QStringList> subfolders(const QString& folder) const override
    {
        return visibleSubfolders(folder);
    }
    bool canList(const QString& folder) const override { return isListable(folder); }
};

#else

// Opening the folder is the test: permissions, a vanished medium and an unreachable
// network share all fail here, where a look at the folder's attributes may still succeed.
bool isListable(const QString& folder)
{
    DIR* handle = ::opendir(QFile::encodeName(folder).constData());
    if (!handle)
        return false;
    ::closedir(handle);
    return true;
}

bool isUnder(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + u'/');
}

// Volumes a user would pick as a place for game files: real file systems, removable media
// and network shares, not the kernel's and the service manager's own mounts.
bool isUserVolume(const QString& mountPoint, const QString& type)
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
    if (pseudoTypes.contains(type))
        return false;
    static const QStringList systemFolders { QStringLiteral("/proc"), QStringLiteral("/sys"),
        QStringLiteral("/dev"), QStringLiteral("/var/run"), QStringLiteral("/var/lock"),
        QStringLiteral("/snap") };
    for (const QString& folder : systemFolders)
        if (isUnder(mountPoint, folder))
            return false;
    if (isUnder(mountPoint, QStringLiteral("/run")) && !isUnder(mountPoint, QStringLiteral("/run/media")))
        return false;
    // Containers bind single files such as /etc/hosts; only folders can be opened.
    return QFileInfo(mountPoint).isDir();
}

// A drive is a mounted volume shown by its mount point. The volume that holds the current
// folder has the current folder as its own; every other volume's is its root.
class LocalDrives final : public Drives {
public:
    QStringList drives() const override
    {
        QStringList result;
        for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
            const QString mountPoint = volume.rootPath();
            if (isUserVolume(mountPoint, QString::fromLocal8Bit(volume.fileSystemType())))
                result << mountPoint;
        }
        // The current folder's volume is listed whatever it is, so the list can show it.
        result << currentDrive();
        result.removeDuplicates();
        std::sort(result.begin(), result.end());
        return result;
    }

    QString currentDrive() const override
    {
        const QString root = QStorageInfo(QDir::currentPath()).rootPath();
        return root.isEmpty() ? QDir::rootPath() : root;
    }

    std::optional<QString> currentFolderOf(const QString& drive) const override
    {
        const QString folder = drive == currentDrive() ? currentFolderPath() : drive;
        return listable(folder);
    }

    std::optional<QStringList> subfolders(const QString& folder) const override
    {
        return visibleSubfolders(folder);
    }
    bool canList(const QString& folder) const override { return isListable(folder); }
};

#endif

} // namespace

Drives& localDrives()
{
    static LocalDrives drives;
    return drives;
}

} // namespace quarn::platform
