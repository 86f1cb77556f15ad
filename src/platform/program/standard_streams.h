#pragma once

#include <QString>

namespace quarn::platform {

// Gives each of standard input, output and error that the launcher was started without
// (`quarn-launcher <&- >&- 2>&-`) the null device. Called first thing in main(): otherwise
// the next file or socket opened takes the free number, so that the launcher's warnings go
// into the display's connection and the engine, which gets the three as they are, starts
// with none of them or with one of the launcher's files in their place.
void openMissingStandardStreams();

// Writes line, and a line end, on standard error when that is a terminal; elsewhere (a
// file, a pipe, nothing) it says nothing.
void tellTerminal(const QString& line);

} // namespace quarn::platform
