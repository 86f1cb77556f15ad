#pragma once

#include <QString>

namespace quarn::platform {

// Where the toolkit's own translations are and the name their files begin with: Debian's
// qt6-translations-l10n, whose "qt" catalogues load each module's, on Unix; the qtbase
// catalogues shipped in the translations folder beside the program on Windows, which has
// no system copy of them.
struct ToolkitTranslations {
    QString folder;
    QString catalogue;
};

ToolkitTranslations toolkitTranslations();

} // namespace quarn::platform
