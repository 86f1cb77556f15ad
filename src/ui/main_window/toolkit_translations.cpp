/*
 * Loads the toolkit's catalogue for a locale, under the name and from the folder the platform
 * layer gives; the caller owns the translator and installs it.
 */
#include "ui/main_window/toolkit_translations.h"

#include "platform/program/toolkit_translations.h"

#include <QLocale>
#include <QTranslator>

namespace quarn::ui {

std::unique_ptr<QTranslator> toolkitTranslator(const QLocale& locale)
{
    const platform::ToolkitTranslations where = platform::toolkitTranslations();
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, where.catalogue, QStringLiteral("_"), where.folder))
        return nullptr;
    return translator;
}

} // namespace quarn::ui
