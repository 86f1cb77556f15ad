/*
 * Fills closed standard descriptors with /dev/null and writes messages to standard error only when
 * it is a terminal.
 */
#include "platform/program/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace quarn::platform {

void openMissingStandardStreams()
{
    // Going upwards matters: open takes the lowest free number, so once those below are filled it
    // normally gives stream itself, which then stays open.
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        if (fcntl(stream, F_GETFD) != -1 || errno != EBADF)
            continue;
        // Without close-on-exec: the engine is to inherit it.
        const int null = open("/dev/null", O_RDWR);
        if (null < 0 || null == stream)
            continue;
        dup2(null, stream);
        close(null);
    }
}

void tellTerminal(const QString& line)
{
    if (isatty(STDERR_FILENO) != 1)
        return;
    static_cast<void>(std::fputs((line + u'\n').toLocal8Bit().constData(), stderr));
}

} // namespace quarn::platform
