#include "platform/drives/drives.h"
#include "platform/files/subfolder_names.h"
#include "platform/folder_read_bound.h"
#include "util/drive_label.h"

#include <QDir>
#include <QFileInfo>

#include <qt_windows.h>

#include <iterator>

namespace quarn::platform {
namespace {

// A drive is a drive letter with its colon, "c:"; each keeps its own current folder.
QString driveOfPath(const QString& path) { return path.left(2).toLower(); }

bool isListable(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable();
}

std::optional<QString> listable(const QString& folder)
{
    if (!isListable(folder))
        return std::nullopt;
    return folder;
}

// The drive with its volume's label behind it, as a Windows drive list shows it:
// "c: [SYSTEM]"; the bare drive when the volume has no label or cannot be read (a drive
// with no medium, a network drive whose server is off).
QString textOf(const QString& drive)
{
    // A drive without a medium must fail here, not ask the user to insert one.
    DWORD previousMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
    const QString root = drive + u'\\';
    wchar_t label[MAX_PATH + 1] = {};
    const bool known = GetVolumeInformationW(reinterpret_cast<const wchar_t*>(root.utf16()), label,
        DWORD(std::size(label)), nullptr, nullptr, nullptr, nullptr, 0);
    SetThreadErrorMode(previousMode, nullptr);
    return labelledDrive(drive, known ? QString::fromWCharArray(label) : QString());
}

class LocalDrives final : public Drives {
public:
    std::vector<Drive> drives() const override
    {
        std::vector<Drive> result;
        for (const QFileInfo& root : QDir::drives()) {
            const QString drive = driveOfPath(root.path());
            result.push_back({ drive, [drive]() -> std::optional<QString> { return textOf(drive); } });
        }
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
        if (!isListable(folder))
            return std::nullopt;
        return subfolderNames(folder);
    }
    bool canList(const QString& folder) const override { return isListable(folder); }
    std::chrono::milliseconds readBound() const override { return kFolderReadBound; }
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
