// A value worked out on a thread of its own and waited for within a bound: a result in
// time is handed over once, a failure or a miss gives nothing, and a late result is
// dropped without anyone waiting for it again.

#include "platform/deferred.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace quarn::platform {
namespace {

using namespace std::chrono_literals;

// Held by the work it blocks, so that the test may end while that work still waits.
struct Gate {
    std::mutex mutex;
    std::condition_variable change;
    bool open = false;
    bool finished = false;

    void letGo()
    {
        const std::lock_guard lock(mutex);
        open = true;
        change.notify_all();
    }
    void pass()
    {
        std::unique_lock lock(mutex);
        change.wait(lock, [this] { return open; });
    }
    void markFinished()
    {
        const std::lock_guard lock(mutex);
        finished = true;
        change.notify_all();
    }
    void waitFinished()
    {
        std::unique_lock lock(mutex);
        change.wait(lock, [this] { return finished; });
    }
};

// Long enough for any machine to finish work that does not block.
constexpr auto kGenerous = 60s;

TEST(Deferred, HandsOverAResultInTimeOnce)
{
    auto deferred = Deferred<std::string>::start([] { return std::string("listed"); });
    EXPECT_TRUE(deferred.isStarted());
    EXPECT_EQ(deferred.wait(kGenerous), "listed");
    EXPECT_FALSE(deferred.isStarted());
    EXPECT_EQ(deferred.wait(kGenerous), std::nullopt) << "a result is handed over once";
}

TEST(Deferred, NothingStartedAndWorkThatThrowsGiveNothing)
{
    Deferred<int> none;
    EXPECT_FALSE(none.isStarted());
    EXPECT_EQ(none.wait(kGenerous), std::nullopt);

    auto failing = Deferred<int>::start([]() -> int { throw std::runtime_error("unreadable"); });
    EXPECT_EQ(failing.wait(kGenerous), std::nullopt);
}

TEST(Deferred, WorkNotDoneWithinTheBoundIsGivenUpAndItsLateResultDropped)
{
    auto gate = std::make_shared<Gate>();
    auto late = Deferred<int>::start([gate] {
        gate->pass();
        gate->markFinished();
        return 7;
    });
    EXPECT_EQ(late.wait(10ms), std::nullopt) << "the work is still held at its gate";
    EXPECT_FALSE(late.isStarted()) << "nothing waits for it again";

    gate->letGo();
    gate->waitFinished();
    EXPECT_EQ(late.wait(kGenerous), std::nullopt) << "its result came too late";
}

TEST(Deferred, WorkMayOutliveItsDeferred)
{
    auto gate = std::make_shared<Gate>();
    {
        auto abandoned = Deferred<int>::start([gate] {
            gate->pass();
            return 1;
        });
        EXPECT_EQ(abandoned.wait(0ms), std::nullopt);
    }
    // The work still waits at its gate; letting it go after its Deferred has gone ends it
    // without anything left to hand its result to.
    gate->letGo();
    auto after = Deferred<int>::start([] { return 2; });
    EXPECT_EQ(after.wait(kGenerous), 2);
}

TEST(Deferred, SeveralRunSideBySide)
{
    // Each work waits until all three have started: they can only all finish if they run
    // at the same time.
    auto gate = std::make_shared<Gate>();
    auto started = std::make_shared<std::atomic<int>>(0);
    const auto work = [gate, started](int value) {
        return [gate, started, value] {
            if (++*started == 3)
                gate->letGo();
            gate->pass();
            return value;
        };
    };
    auto first = Deferred<int>::start(work(1));
    auto second = Deferred<int>::start(work(2));
    auto third = Deferred<int>::start(work(3));
    EXPECT_EQ(first.wait(kGenerous), 1);
    EXPECT_EQ(second.wait(kGenerous), 2);
    EXPECT_EQ(third.wait(kGenerous), 3);
}

} // namespace
} // namespace quarn::platform
