/*
 * Pairs the translations folder Qt reports with the catalogue name "qt".
 */
#include "platform/program/toolkit_translations.h"

#include <QLibraryInfo>

namespace quarn::platform {

ToolkitTranslations toolkitTranslations()
{
    return { QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral("qt") };
}

} // namespace quarn::platform
