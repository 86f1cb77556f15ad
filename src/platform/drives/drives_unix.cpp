#include "platform/drives/drives.h"
#include "platform/drives/mount_table_unix.h"
#include "platform/files/current_folder.h"
#include "platform/files/subfolder_names.h"
#include "platform/folder_read_bound.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <dirent.h>

#include <algorithm>

namespace quarn::platform {
namespace {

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

std::optional<QString> listable(const QString& folder)
{
    if (!isListable(folder))
        return std::nullopt;
    return folder;
}

// Containers bind single files such as /etc/hosts; only folders can be opened. This is the
// one look at the volume itself, and a volume that does not answer keeps it waiting.
std::optional<QString> folderMountPoint(const QString& mountPoint)
{
    struct stat attributes { };
    if (::stat(QFile::encodeName(mountPoint).constData(), &attributes) != 0 || !S_ISDIR(attributes.st_mode))
        return std::nullopt;
    return mountPoint;
}

QString currentDriveIn(const std::vector<Mount>& mounts)
{
    const QString holding = mountPointHolding(mounts, QDir::currentPath());
    return holding.isEmpty() ? QDir::rootPath() : holding;
}

// A drive is a mounted volume shown by its mount point. The volume that holds the current
// folder has the current folder as its own; every other volume's is its root.
class LocalDrives final : public Drives {
public:
    std::vector<Drive> drives() const override
    {
        const std::vector<Mount> mounts = m_table.mounts();
        const QString current = currentDriveIn(mounts);
        QStringList mountPoints;
        for (const Mount& mount : mounts)
            if (isUserVolume(mount))
                mountPoints << mount.mountPoint;
        // The current folder's volume is listed whatever it is, so the list can show it.
        mountPoints << current;
        mountPoints.removeDuplicates();
        std::sort(mountPoints.begin(), mountPoints.end());

        std::vector<Drive> result;
        for (const QString& mountPoint : std::as_const(mountPoints)) {
            Drive drive { mountPoint, {} };
            if (mountPoint != current)
                drive.askText = [mountPoint] { return folderMountPoint(mountPoint); };
            result.push_back(std::move(drive));
        }
        return result;
    }

    QString currentDrive() const override { return currentDriveIn(m_table.mounts()); }

    std::optional<QString> currentFolderOf(const QString& drive) const override
    {
        const QString folder = drive == currentDrive() ? currentFolderPath() : drive;
        return listable(folder);
    }

    std::optional<QStringList> subfolders(const QString& folder) const override
    {
        if (!isListable(folder))
            return std::nullopt;
        return subfolderNames(folder);
    }
    bool canList(const QString& folder) const override { return isListable(folder); }
    std::chrono::milliseconds readBound() const override { return kFolderReadBound; }

private:
    mutable MountTable m_table;
};

} // namespace

Drives& localDrives()
{
    // Never destroyed: a read given up at its bound may still be under way in its thread
    // when the program ends.
    static auto* const drives = new LocalDrives;
    return *drives;
}

} // namespace quarn::platform
