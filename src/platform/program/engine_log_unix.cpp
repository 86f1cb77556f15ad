/*
 * Appends the log's name to the state folder; an empty folder stays empty, or the result would be
 * a path at the root.
 */
#include "platform/program/engine_log.h"

#include "platform/program/user_account.h"

namespace quarn::platform {

QString engineLogFile()
{
    const QString folder = stateFolder(localUserAccount());
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/quarn-launcher/engine.log");
}

} // namespace quarn::platform
