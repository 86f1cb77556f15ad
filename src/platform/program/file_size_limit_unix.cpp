#include "platform/program/file_size_limit.h"

#include <csignal>

namespace quarn::platform {

namespace {

// A caught signal, unlike an ignored one, goes back to the default in a program started
// from here: the engine is not to inherit the launcher's handling.
void ignoreFileSizeSignal(int /*signal*/) { }

} // namespace

void reportWritesPastTheFileSizeLimit()
{
    struct sigaction action = {};
    action.sa_handler = ignoreFileSizeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGXFSZ, &action, nullptr);
}

} // namespace quarn::platform
