#include "ui/widgets/launcher_icon.h"

#include <QSize>
#include <QString>

namespace quarn::ui {

QIcon launcherIcon()
{
    QIcon icon;
    // The sizes a title bar and a task bar ask for; the larger ones come with the installed
    // icon theme, and every size decoded here costs the start.
    for (int size : { 16, 32, 48 })
        icon.addFile(QStringLiteral(":/icons/quarn-launcher-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace quarn::ui
