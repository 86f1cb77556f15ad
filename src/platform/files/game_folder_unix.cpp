#include "platform/files/game_folder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace quarn::platform {

FolderEntry enterFolderNamed(const QByteArray& systemName)
{
    if (systemName.isEmpty())
        return FolderEntry::Missing;
    struct stat info { };
    if (stat(systemName.constData(), &info) != 0)
        return FolderEntry::Missing;
    if (!S_ISDIR(info.st_mode))
        return FolderEntry::NotAFolder;
    return chdir(systemName.constData()) == 0 ? FolderEntry::Entered : FolderEntry::Refused;
}

} // namespace quarn::platform
