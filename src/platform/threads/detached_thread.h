#pragma once

namespace quarn::platform {

// Calls run(context) on a new thread of its own, which nobody joins and which ends when run
// returns. False, with nothing called, where no thread can be started.
bool startDetachedThread(void (*run)(void*), void* context) noexcept;

} // namespace quarn::platform
