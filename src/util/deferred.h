#pragma once

#include <QObject>
#include <QPointer>

#include "platform/threads/detached_thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace quarn::platform {

// How many works of Deferred have not yet ended; their threads touch nothing else once
// this has counted them out. The program's end reads it (see programEnd).
inline std::atomic<int> g_unfinishedWorks { 0 };

// A value worked out on a thread of its own, which the caller waits for no longer than a
// bound counted from the moment the work began on its thread (a crowded machine may hold
// a new thread back for a while; that is no time the source took to answer). A read of a folder on a share
// that does not answer can keep its thread in the operating system for as long as the share takes, so the
// thread is never joined: a work not finished by the bound is kept for its late result, which take() hands
// over and notifyWhenDone() announces, and dropped with the last reference.
//
// So that a work may outlive everything that started it, it is a plain function (it can
// capture nothing), called with the source it reads through, whose ownership it shares,
// and with its own copies of the arguments, none of which may be a pointer. It must not
// touch widgets. Nor may it match a QRegularExpression: the match leaves a thread_local
// behind whose destructor, in a MinGW build, reads storage that was already freed when
// the thread ends.
template <class T> class Deferred final {
public:
    using Clock = std::chrono::steady_clock;

    // Nothing to wait for: wait() gives nullopt.
    Deferred() = default;
    Deferred(Deferred&& other) noexcept
        : m_state(std::exchange(other.m_state, nullptr))
    {
    }
    Deferred& operator=(Deferred&& other) noexcept
    {
        if (this != &other) {
            letGo();
            m_state = std::exchange(other.m_state, nullptr);
        }
        return *this;
    }
    ~Deferred() { letGo(); }

    // Starts work(*source, arguments...) at once. Where no thread can be started, the work
    // runs here and now.
    template <class Source, class... Parameters, class... Arguments>
    static Deferred start(std::type_identity_t<std::shared_ptr<const Source>> source,
        T (*work)(const Source&, Parameters...), Arguments&&... arguments)
    {
        static_assert(sizeof...(Parameters) == sizeof...(Arguments));
        static_assert((!std::is_pointer_v<std::decay_t<Parameters>> && ...),
            "a work's arguments are its own copies, never pointers to what may go away");
        static_assert(
            ((!std::is_reference_v<Parameters> || std::is_const_v<std::remove_reference_t<Parameters>>)&&...),
            "a work changes nothing of its caller's");

        Deferred deferred;
        auto state = std::make_shared<State>();
        deferred.m_state = state;
        // The thread and this call share the job, so that it is still here to run when no
        // thread can be started.
        const std::shared_ptr<const JobBase> job
            = std::make_shared<Job<Source, T (*)(const Source&, Parameters...), std::decay_t<Parameters>...>>(
                std::move(source), work, std::forward<Arguments>(arguments)...);
        g_unfinishedWorks.fetch_add(1);
        auto launch = std::make_unique<Launch>(Launch { state, job });
        if (startDetachedThread(&Launch::run, launch.get())) {
            static_cast<void>(launch.release()); // the thread owns it now
        } else {
            state->finish(*job);
            g_unfinishedWorks.fetch_sub(1);
        }
        return deferred;
    }

    // Whether there is a work whose result has not been handed over yet.
    bool isStarted() const { return m_state != nullptr; }

    // How long a wait gives the system to begin a work's thread, on top of the bound: a
    // thread that has not begun by then is taken for one it will never run, so that the
    // caller never waits without end.
    static constexpr std::chrono::seconds kThreadStartAllowance { 2 };

    // The result when the work has finished within bound of its start on its thread;
    // nullopt when it failed, has not finished by then, or was handed over before. A work
    // whose thread has not begun within bound and kThreadStartAllowance of this call counts
    // as not finished. A finished work is let go, failed or not; one that has not finished
    // is kept for take().
    std::optional<T> wait(Clock::duration bound)
    {
        if (!m_state)
            return std::nullopt;
        {
            std::unique_lock lock(m_state->mutex);
            if (!m_state->done.wait_until(
                    lock, Clock::now() + bound + kThreadStartAllowance, [this] { return m_state->begun; }))
                return std::nullopt;
            if (!m_state->done.wait_until(
                    lock, m_state->begunAt + bound, [this] { return m_state->finished; }))
                return std::nullopt;
        }
        return takeFinished();
    }

    // The result when the work has finished by now; nullopt otherwise, at once.
    std::optional<T> take()
    {
        if (!m_state)
            return std::nullopt;
        {
            const std::lock_guard lock(m_state->mutex);
            if (!m_state->finished)
                return std::nullopt;
        }
        return takeFinished();
    }

    // Emits receiver's signal once the work has finished, from the work's thread, or at
    // once when it has finished already; the receiver connects it, queued, to what it does
    // then, so that it runs on the receiver's own thread. A queued connection carries
    // nothing made on the work's thread: the call is the one the connection made. Nothing
    // is emitted after this Deferred has let its work go (handed its result over, started
    // another, or was destroyed), so it must not outlive receiver.
    template <class Receiver> void notifyWhenDone(Receiver* receiver, void (Receiver::*signal)())
    {
        static_assert(std::is_base_of_v<QObject, Receiver>);
        if (!m_state)
            return;
        const std::lock_guard lock(m_state->mutex);
        m_state->notice = [receiver, signal] { (receiver->*signal)(); };
        if (m_state->finished)
            m_state->notify();
    }

private:
    struct JobBase {
        virtual ~JobBase() = default;
        virtual T run() const = 0;
    };
    template <class Source, class Work, class... Copies> struct Job final : JobBase {
        template <class... Arguments>
        Job(std::shared_ptr<const Source> source, Work work, Arguments&&... arguments)
            : source(std::move(source))
            , work(work)
            , copies(std::forward<Arguments>(arguments)...)
        {
        }
        T run() const override
        {
            return std::apply([this](const Copies&... copied) { return work(*source, copied...); }, copies);
        }
        std::shared_ptr<const Source> source;
        Work work;
        std::tuple<Copies...> copies;
    };

    struct State;

    // What a work's thread is handed: its own references to the work's state and job.
    struct Launch {
        std::shared_ptr<State> shared;
        std::shared_ptr<const JobBase> owned;

        static void run(void* launched) noexcept
        {
            std::unique_ptr<Launch> launch(static_cast<Launch*>(launched));
            launch->shared->finish(*launch->owned);
            // What the work held goes before it is counted out, unless the caller still
            // holds it too.
            launch.reset();
            g_unfinishedWorks.fetch_sub(1);
        }
    };

    struct State {
        std::mutex mutex;
        std::condition_variable done;
        bool begun = false;
        Clock::time_point begunAt;
        bool finished = false;
        std::optional<T> value;
        // The receiver's signal of the finish; cleared when the Deferred lets go, under mutex.
        std::function<void()> notice;

        // Whatever the work throws counts as a failure: it must not end the program from
        // a thread nobody waits for.
        void finish(const JobBase& job) noexcept
        {
            {
                const std::lock_guard lock(mutex);
                begun = true;
                begunAt = Clock::now();
                done.notify_all();
            }
            std::optional<T> result;
            try {
                result.emplace(job.run());
            } catch (...) {
            }
            const std::lock_guard lock(mutex);
            value = std::move(result);
            finished = true;
            done.notify_all();
            notify();
        }

        // Under mutex, so that the receiver cannot go away meanwhile: its Deferred clears
        // the notice under the same lock.
        void notify() noexcept
        {
            if (notice)
                std::exchange(notice, nullptr)();
        }
    };

    std::optional<T> takeFinished()
    {
        const std::shared_ptr<State> state = std::exchange(m_state, nullptr);
        const std::lock_guard lock(state->mutex);
        state->notice = nullptr;
        return std::move(state->value);
    }

    void letGo() noexcept
    {
        if (const std::shared_ptr<State> state = std::exchange(m_state, nullptr)) {
            const std::lock_guard lock(state->mutex);
            state->notice = nullptr;
        }
    }

    std::shared_ptr<State> m_state;
};

} // namespace quarn::platform
