// Qt's own texts follow the session's language where Debian's Qt translations are
// installed; a language they do not have leaves them English.

#include "ui/main_window/toolkit_translations.h"

#include <QLocale>
#include <QTranslator>
#include <gtest/gtest.h>

namespace quarn::ui::test {
namespace {

TEST(ToolkitTranslations, GermanTranslatesATextBoxsContextMenu)
{
    const std::unique_ptr<QTranslator> german = toolkitTranslator(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(german) << "qt6-translations-l10n is not installed";
    EXPECT_EQ(german->translate("QLineEdit", "&Undo"), QString::fromUtf8("&Rückgängig"));
    EXPECT_EQ(german->translate("QLineEdit", "Select All"), QStringLiteral("Alles auswählen"));
}

TEST(ToolkitTranslations, ALanguageWithoutTranslationsHasNone)
{
    EXPECT_FALSE(toolkitTranslator(QLocale(QLocale::Zulu, QLocale::SouthAfrica)));
}

} // namespace
} // namespace quarn::ui::test
