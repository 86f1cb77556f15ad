#include "ui/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quarn::ui {

bool installToolkitTranslations(const QLocale& locale)
{
    // "qt" loads the translations of each of the toolkit's modules.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(
            locale, QStringLiteral("qt"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace quarn::ui
