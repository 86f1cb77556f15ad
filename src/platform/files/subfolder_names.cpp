#include "platform/files/subfolder_names.h"

#include <QDir>
#include <QFileInfo>

namespace quarn::platform {

// A name read from bytes that are not valid UTF-8 holds U+FFFD in their place and no
// longer names its folder, so that folder is left out: it could be shown but never opened.
QStringList subfolderNames(const QString& folder)
{
    const QDir dir(folder);
    QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    names.removeIf([&dir](const QString& name) {
        return name.contains(QChar::ReplacementCharacter) && !QFileInfo(dir.filePath(name)).isDir();
    });
    return names;
}

} // namespace quarn::platform
