#include "platform/drives.h"

#include <QDir>

namespace quarn::platform {
namespace {

// Placeholder until the drive layer lands: one drive, the root.
class LocalDrives final : public Drives {
public:
    QStringList drives() const override { return { QDir::rootPath() }; }
    QString currentDrive() const override { return QDir::rootPath(); }
    std::optional<QString> currentFolderOf(const QString&) const override { return QDir::currentPath(); }
    std::optional<QStringList> subfolders(const QString&) const override { return QStringList(); }
};

} // namespace

Drives& localDrives()
{
    static LocalDrives drives;
    return drives;
}

} // namespace quarn::platform
