#include "platform/threads/detached_thread.h"

#include <memory>
#include <new>

#include <process.h>
#include <windows.h>

namespace quarn::platform {

namespace {

struct Start {
    void (*run)(void*);
    void* context;
};

unsigned __stdcall threadEntry(void* started)
{
    const Start start = *std::unique_ptr<Start>(static_cast<Start*>(started));
    start.run(start.context);
    return 0;
}

} // namespace

// The thread is the system's own, not one of winpthreads (behind std::thread in a MinGW
// build): winpthreads hands the record of a thread that ended before it was detached to the
// next thread it starts while the ended one is still leaving, and the leaving thread's exit
// then marks the new one ended, so that detaching the new one wipes its record and it ends
// without calling its function, or crashes in a lock of the wiped record.
bool startDetachedThread(void (*run)(void*), void* context) noexcept
{
    std::unique_ptr<Start> start(new (std::nothrow) Start { run, context });
    if (!start)
        return false;
    const auto thread = _beginthreadex(nullptr, 0, threadEntry, start.get(), 0, nullptr);
    if (thread == 0)
        return false;
    static_cast<void>(start.release()); // the thread owns it now
    CloseHandle(reinterpret_cast<HANDLE>(thread));
    return true;
}

} // namespace quarn::platform
