#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quarn::platform {

// Drives and folders for the folder pickers. On Windows a drive is a drive letter with its
// own current folder; on Unix it is a mounted volume a user would choose, shown by its
// mount point, whose current folder is the process's current folder for the volume that
// holds it and the volume's root for the others.
class Drives {
public:
    virtual ~Drives() = default;

    // The drive texts, in the order the drive list shows them.
    virtual QStringList drives() const = 0;
    // The drive that holds the process's current folder.
    virtual QString currentDrive() const = 0;
    // The drive's current folder; nullopt when the drive cannot be read.
    virtual std::optional<QString> currentFolderOf(const QString& drive) const = 0;
    // The subfolders' names of folder, sorted; nullopt when it cannot be listed.
    virtual std::optional<QStringList> subfolders(const QString& folder) const = 0;
    // Whether folder can be listed, found without reading its entries: a folder of a
    // hundred thousand subfolders costs no more than an empty one.
    virtual bool canList(const QString& folder) const = 0;
};

Drives& localDrives();

} // namespace quarn::platform
