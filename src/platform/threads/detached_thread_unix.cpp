/*
 * Turns the exception std::thread throws when no thread can start into false; leaving a noexcept
 * function, it would end the program.
 */
#include "platform/threads/detached_thread.h"

#include <system_error>
#include <thread>

namespace quarn::platform {

bool startDetachedThread(void (*run)(void*), void* context) noexcept
{
    try {
        std::thread(run, context).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

} // namespace quarn::platform
