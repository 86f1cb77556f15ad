#pragma once

#include <QString>

namespace quarn::platform {

// The drive list's text of a drive whose volume has that label, as a Windows drive list
// shows it: "c: [SYSTEM]"; the bare drive for a volume without a label.
QString labelledDrive(const QString& drive, const QString& label);

} // namespace quarn::platform
