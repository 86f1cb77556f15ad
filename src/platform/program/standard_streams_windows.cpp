#include "platform/program/standard_streams.h"

#include <io.h>

#include <cstdio>

namespace quarn::platform {

// A Windows program without standard handles has null ones, which no later open can take,
// and the engine's start names the handles it hands on.
void openMissingStandardStreams() { }

// A console program's terminal is its console; the launcher, a window program, has one only
// when started from a console whose handles it was given.
void tellTerminal(const QString& line)
{
    if (_isatty(_fileno(stderr)) == 0)
        return;
    static_cast<void>(std::fputs((line + u'\n').toLocal8Bit().constData(), stderr));
}

} // namespace quarn::platform
