/*
 * Returns status when g_unfinishedWorks is zero, and otherwise ends the process here.
 */
#include "platform/program_exit.h"

#include "platform/deferred.h"

#include <cstdio>
#include <cstdlib>

namespace quarn::platform {

int programExit(int status)
{
    if (g_unfinishedWorks.load() == 0)
        return status;
    // _Exit does not write out stdio's buffers, so this must come first.
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace quarn::platform
