#pragma once

// What the launcher's own texts take from the system it runs on, chosen here once: the
// folder separator, how a program gets its command line, what a drive text is and how a
// user starts the launcher for another game folder.

#include <QChar>

namespace quarn::platform {

#ifdef Q_OS_WIN
// Every folder text the launcher makes, shows, stores or hands to the engine uses it.
inline constexpr QChar kFolderSeparator = u'\\';
// A program gets one command line text and splits it into arguments itself, at blanks
// outside double quotes.
inline constexpr bool kProgramSplitsCommandLine = true;
// A drive text is a letter and a colon; its root is that text and a separator.
inline constexpr bool kDrivesAreLetters = true;
inline constexpr auto kOtherGameFolderAdvice
    = "To play from another game folder, enter that folder in the \"Start in\" field of the shortcut "
      "that starts the launcher (right-click the shortcut and choose \"Properties\"), or run the "
      "installer again and choose that folder on its game folder page.";
#else
inline constexpr QChar kFolderSeparator = u'/';
inline constexpr bool kProgramSplitsCommandLine = false;
// A drive text is the mount point, a folder path of its own.
inline constexpr bool kDrivesAreLetters = false;
inline constexpr auto kOtherGameFolderAdvice
    = "To play from another game folder, start the launcher as \"quarn-launcher FOLDER\", or open "
      "that folder with Quarn Launcher (\"Open With\") in a file manager.";
#endif

} // namespace quarn::platform
