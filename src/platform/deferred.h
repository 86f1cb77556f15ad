#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace quarn::platform {

// A value worked out on a thread of its own, which the caller waits for no longer than a
// bound counted from the start. A read of a folder on a share that does not answer can
// keep its thread in the operating system for as long as the share takes, so the thread
// is never joined: when the bound passes, the work is given up, and its result, should it
// come, is dropped with the last reference to it. The work must therefore own or outlive
// everything it uses, and must not touch widgets. Nor may it match a QRegularExpression:
// the match leaves a thread_local behind whose destructor, in a MinGW build, reads storage
// that was already freed when the thread ends.
template <class T> class Deferred final {
public:
    using Clock = std::chrono::steady_clock;

    // Nothing to wait for: wait() gives nullopt.
    Deferred() = default;
    Deferred(Deferred&&) noexcept = default;
    Deferred& operator=(Deferred&&) noexcept = default;

    // Starts work() at once. Where no thread can be started, the work runs here and now.
    template <class Work> static Deferred start(Work work)
    {
        Deferred deferred;
        deferred.m_started = Clock::now();
        auto state = std::make_shared<State>();
        deferred.m_state = state;
        auto job = std::make_shared<Work>(std::move(work));
        try {
            std::thread([state, job] { state->finish(*job); }).detach();
        } catch (const std::system_error&) {
            state->finish(*job);
        }
        return deferred;
    }

    bool isStarted() const { return m_state != nullptr; }

    // The result when the work has finished within bound of its start, at most once; nullopt
    // when it failed, has not finished by then, or was waited for before. Either way the
    // work is let go, so no later call waits for it again.
    std::optional<T> wait(Clock::duration bound)
    {
        const std::shared_ptr<State> state = std::move(m_state);
        if (!state)
            return std::nullopt;
        std::unique_lock lock(state->mutex);
        if (!state->done.wait_until(lock, m_started + bound, [&] { return state->finished; }))
            return std::nullopt;
        return std::move(state->value);
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::optional<T> value;

        // Whatever the work throws counts as a failure: it must not end the program from
        // a thread nobody waits for.
        template <class Work> void finish(Work& work) noexcept
        {
            std::optional<T> result;
            try {
                result.emplace(work());
            } catch (...) {
            }
            const std::lock_guard lock(mutex);
            value = std::move(result);
            finished = true;
            done.notify_all();
        }
    };

    std::shared_ptr<State> m_state;
    Clock::time_point m_started;
};

} // namespace quarn::platform
