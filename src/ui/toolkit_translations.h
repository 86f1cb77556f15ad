#pragma once

class QLocale;

namespace quarn::ui {

// Loads the toolkit's own translations (a text box's context menu, the buttons of its
// standard dialogs) for locale's languages from where the toolkit keeps them (Debian's
// qt6-translations-l10n), and installs them in the application; the launcher's own
// captions stay as they are. False, and nothing changes, when there is none for locale.
bool installToolkitTranslations(const QLocale& locale);

} // namespace quarn::ui
