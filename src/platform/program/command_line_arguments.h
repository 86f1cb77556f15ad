#pragma once

#include <QStringList>

namespace quarn::platform {

// The program's arguments as text, the program first, as the user typed them. On Windows
// main() gets its arguments in the system's code page, which turns every
// letter outside it into '?', so that a game folder named with such letters would be
// reported missing; the text is read from the system's own command line there instead, and a
// quoted folder's trailing backslash, which the splitting rules read as a quote, is kept.
QStringList commandLineArguments(int argc, char** argv);

} // namespace quarn::platform
