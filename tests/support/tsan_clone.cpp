// Built into the test programs under ThreadSanitizer only.
//
// QProcess starts a program through clone(CLONE_VM | CLONE_VFORK): the child runs in the
// parent's memory until it execs. GCC 12's ThreadSanitizer takes every clone for a fork and
// runs its after-fork bookkeeping in that child, on the parent thread's own state, and once
// more in the parent: from then on the starting thread's interceptors are off, so its
// mutexes are invisible and every access it makes under one is reported as unlocked. The
// runtime turns vfork() into a fork for the same reason; this does it for the vfork-like
// clone. The child only execs or exits, so a copy of the memory serves it as well.

#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

#include <cstdarg>

namespace {

using Clone = int (*)(int (*)(void*), void*, int, void*, ...);

Clone nextClone()
{
    static const Clone next = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
    return next;
}

} // namespace

extern "C" int clone(int (*function)(void*), void* stack, int flags, void* argument, ...) noexcept
{
    va_list rest;
    va_start(rest, argument);
    pid_t* parentTid = va_arg(rest, pid_t*);
    void* tls = va_arg(rest, void*);
    pid_t* childTid = va_arg(rest, pid_t*);
    va_end(rest);
    constexpr int vforkLike = CLONE_VM | CLONE_VFORK;
    if ((flags & vforkLike) == vforkLike && (flags & CLONE_THREAD) == 0)
        flags &= ~vforkLike;
    return nextClone()(function, stack, flags, argument, parentTid, tls, childTid);
}
