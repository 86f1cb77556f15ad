#include "platform/files/game_folder.h"

namespace quarn::platform {

// The bytes are in the system's code page, which the text form holds whole.
FolderEntry enterFolderNamed(const QByteArray& systemName)
{
    return enterFolder(QString::fromLocal8Bit(systemName));
}

} // namespace quarn::platform
