#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace quarn::platform {

// A drive the drive list offers. Its name is found without asking the drive: the drive
// letter with its colon on Windows ("c:"), the mount point on Unix ("/media/ann/USB").
// What the list shows for it needs the drive itself, which may not answer at all (a
// network server that is off, a hung mount), so that question comes apart from the name.
struct Drive {
    QString name;
    // The drive's text for the list: the name, with the volume's label behind it where the
    // system gives one ("c: [SYSTEM]"); nullopt when the drive is not one to offer after all
    // (a mount point that is a file). It owns everything it uses, so that it can run on a
    // thread of its own that outlives the Drives it came from, and it takes as long as the
    // drive takes to answer. Empty when nothing needs asking: the name is the text.
    std::function<std::optional<QString>()> askText;
};

// Drives and folders for the folder pickers. On Windows a drive is a drive letter with its
// own current folder; on Unix it is a mounted volume a user would choose, shown by its
// mount point, whose current folder is the process's current folder for the volume that
// holds it and the volume's root for the others. A drive is named by its name or by its
// text: the text starts with the name and carries nothing else that names a drive.
class Drives {
public:
    virtual ~Drives() = default;

    // The drives, in the order the drive list shows them, found without asking any of them.
    virtual std::vector<Drive> drives() const = 0;
    // The name of the drive that holds the process's current folder; found without asking
    // any drive, and always one of drives().
    virtual QString currentDrive() const = 0;
    // The drive's current folder; nullopt when the drive cannot be read.
    virtual std::optional<QString> currentFolderOf(const QString& drive) const = 0;
    // The subfolders' names of folder, sorted; nullopt when it cannot be listed.
    virtual std::optional<QStringList> subfolders(const QString& folder) const = 0;
    // Whether folder can be listed, found without reading its entries: a folder of a
    // hundred thousand subfolders costs no more than an empty one.
    virtual bool canList(const QString& folder) const = 0;

    // How long a read through these services is waited for, counted from its start, before
    // the caller goes on without its answer: a folder on a share that does not answer (a
    // server that is off, a hung mount) then counts as one that cannot be read.
    virtual std::chrono::milliseconds readBound() const = 0;
};

Drives& localDrives();

} // namespace quarn::platform
