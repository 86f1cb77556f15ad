/*
 * Puts a drive's trimmed volume label in brackets after it; a blank label adds nothing.
 */
#include "util/drive_label.h"

namespace quarn::platform {

QString labelledDrive(const QString& drive, const QString& label)
{
    const QString name = label.trimmed();
    return name.isEmpty() ? drive : QString(drive + u" [" + name + u']');
}

} // namespace quarn::platform
