#include "platform/program/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quarn::platform {

void openMissingStandardStreams()
{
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

} // namespace quarn::platform
