#include "platform/files/game_folder.h"

#include <QDir>
#include <QFileInfo>

namespace quarn::platform {

FolderEntry enterFolder(const QString& folder)
{
    // An empty text would be taken for the current folder by QFileInfo; as an argument it
    // names nothing.
    if (folder.isEmpty())
        return FolderEntry::Missing;
    const QFileInfo info(folder);
    if (!info.exists())
        return FolderEntry::Missing;
    if (!info.isDir())
        return FolderEntry::NotAFolder;
    return QDir::setCurrent(folder) ? FolderEntry::Entered : FolderEntry::Refused;
}

} // namespace quarn::platform
