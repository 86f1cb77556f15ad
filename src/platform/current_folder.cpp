#include "platform/current_folder.h"

#include <QDir>

#ifndef Q_OS_WIN
#include "platform/file_names.h"

#include <QFile>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#endif

namespace quarn::platform {

QString currentFolderPath()
{
#ifndef Q_OS_WIN
    // getcwd() sizes the buffer itself when given none (glibc, musl and the BSDs).
    const std::unique_ptr<char, decltype(&std::free)> bytes(::getcwd(nullptr, 0), &std::free);
    if (bytes && !isLosslessName(std::string_view(bytes.get())))
        return QStringLiteral(".");
#endif
    return QDir::currentPath();
}

} // namespace quarn::platform
