#include "platform/program/program_exit.h"

#include "util/deferred.h"

#include <cstdio>
#include <cstdlib>

namespace quarn::platform {

int programExit(int status)
{
    if (g_unfinishedWorks.load() == 0)
        return status;
    // What the streams cannot take by now is lost whatever the result; the status stays.
    static_cast<void>(std::fflush(nullptr));
    std::_Exit(status);
}

} // namespace quarn::platform
