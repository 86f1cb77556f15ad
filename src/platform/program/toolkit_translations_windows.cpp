#include "platform/program/toolkit_translations.h"

#include <QCoreApplication>

namespace quarn::platform {

ToolkitTranslations toolkitTranslations()
{
    // Qt's own idea of the folder follows Qt6Core.dll, which the tests load from the
    // toolkit's build and not from beside the program.
    return { QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
        QStringLiteral("qtbase") };
}

} // namespace quarn::platform
