#include "platform/files/current_folder.h"
#include "util/file_names.h"

#include <QDir>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace quarn::platform {

QString currentFolderPath()
{
    // A folder removed (or moved away from its name) after the program entered it has no
    // path any more: the one it was last seen under still tells the user which it was.
    static QString lastSeen;
    // getcwd() sizes the buffer itself when given none (glibc, musl and the BSDs).
    const std::unique_ptr<char, decltype(&std::free)> bytes(::getcwd(nullptr, 0), &std::free);
    if (!bytes)
        return lastSeen;
    if (!isLosslessName(std::string_view(bytes.get())))
        return QStringLiteral(".");
    QString path = QDir::currentPath();
    if (path.isEmpty())
        return lastSeen;
    lastSeen = path;
    return path;
}

} // namespace quarn::platform
