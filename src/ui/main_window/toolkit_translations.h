#pragma once

#include <memory>

class QLocale;
class QTranslator;

namespace quarn::ui {

// The toolkit's own translations (a text box's context menu, the buttons of its standard
// dialogs) for locale's languages, from where the platform keeps them; null when there are
// none for locale. The launcher's own captions
// are not translated.
std::unique_ptr<QTranslator> toolkitTranslator(const QLocale& locale);

} // namespace quarn::ui
