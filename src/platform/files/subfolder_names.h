#pragma once

#include <QString>
#include <QStringList>

namespace quarn::platform {

// The names of folder's subfolders, not hidden, sorted the way a user reads them; empty
// when there are none or folder cannot be listed.
QStringList subfolderNames(const QString& folder);

} // namespace quarn::platform
