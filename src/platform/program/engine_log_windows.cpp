/*
 * Builds the log's path from LOCALAPPDATA, with native separators.
 */
#include "platform/program/engine_log.h"

#include <QDir>

namespace quarn::platform {

QString engineLogFile()
{
    const QString folder = qEnvironmentVariable("LOCALAPPDATA");
    // A relative folder would make the log's place depend on the current folder.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return {};
    return QDir::toNativeSeparators(QDir::cleanPath(folder) + QStringLiteral("/Quarn Launcher/engine.log"));
}

} // namespace quarn::platform
