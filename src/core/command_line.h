#pragma once

#include "core/launch_options.h"
#include "platform/system.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace quarn {

// How a file value that holds a blank (the PWAD and patch paths, the name of the demo to
// play) goes into the text. Where the system hands the engine its arguments one by one it
// goes in as it is; where the engine splits the one text itself it goes in double quotes,
// so that it still arrives as one argument. Texts the user typed always go in as typed.
enum class BlankFileValues { AsTheyAre, Quoted };
inline constexpr BlankFileValues kBlankFileValues
    = platform::kProgramSplitsCommandLine ? BlankFileValues::Quoted : BlankFileValues::AsTheyAre;

// The engine command line in two views of one result. text is the fixed sequence of
// fragments, blanks and all, exactly as the engine reads it; it is what a
// system that hands a program one text gives the engine. arguments is what a system that
// hands a program its arguments one by one gives it: the text split at its blanks, except
// that a folder and file name or a text the user typed stays one argument even when it
// holds blanks, so such a value can never turn into several arguments or extra switches.
// Empty arguments are left out; the first argument is the program name.
struct CommandLine {
    QString text;
    QStringList arguments;
};

// separator goes between a folder text and a file name.
CommandLine BuildCommandLine(const OptionValues& values, QChar separator = platform::kFolderSeparator,
    BlankFileValues blankFileValues = kBlankFileValues);

} // namespace quarn
