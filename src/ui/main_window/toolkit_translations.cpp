#include "ui/main_window/toolkit_translations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quarn::ui {

std::unique_ptr<QTranslator> toolkitTranslator(const QLocale& locale)
{
    // "qt" loads the translations of each of the toolkit's modules.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}

} // namespace quarn::ui
