#include "platform/files/current_folder.h"

#include <QDir>

namespace quarn::platform {

QString currentFolderPath()
{
    // A folder removed after the program entered it has no path any more: the one it was
    // last seen under still tells the user which it was.
    static QString lastSeen;
    QString path = QDir::currentPath();
    if (path.isEmpty())
        return lastSeen;
    lastSeen = QDir::toNativeSeparators(path);
    return lastSeen;
}

} // namespace quarn::platform
