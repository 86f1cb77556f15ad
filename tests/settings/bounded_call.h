#pragma once

// Runs a call that a fault may block forever, without letting the test hang.

#include <chrono>
#include <functional>
#include <future>

namespace quarn::settings::testing {

// Runs call on a thread of its own and waits up to limit for it. true when it returned in
// time; otherwise unblock() is run to free it, and false is given once it has returned.
inline bool returnsInTime(
    const std::function<void()>& call, std::chrono::seconds limit, const std::function<void()>& unblock)
{
    std::future<void> done = std::async(std::launch::async, call);
    if (done.wait_for(limit) == std::future_status::ready) {
        done.get();
        return true;
    }
    unblock();
    done.get();
    return false;
}

} // namespace quarn::settings::testing
