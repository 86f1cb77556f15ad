#pragma once

#include "core/launch_options.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace quarn {

// The separator placed between a folder text and a file name: the platform's own.
#ifdef Q_OS_WIN
inline constexpr QChar kFolderSeparator = u'\\';
#else
inline constexpr QChar kFolderSeparator = u'/';
#endif

// The engine command line in two views of one result. text is the fixed sequence of
// fragments, blanks and all, exactly as the engine has always received it. arguments is
// what is handed to the operating system: the text split at its blanks, except that a
// folder and file name or a text the user typed stays one argument even when it holds
// blanks, so such a value can never turn into several arguments or extra switches.
// Empty arguments are left out; the first argument is the program name.
struct CommandLine {
    QString text;
    QStringList arguments;
};

CommandLine BuildCommandLine(const OptionValues& values, QChar separator = kFolderSeparator);

} // namespace quarn
