// A value worked out on a thread of its own and waited for within a bound: a result in
// time is handed over once, a failure gives nothing, and a result that misses the bound is
// kept for a later take and announced to a receiver that is still there. The work shares
// the source it reads through, so nothing it touches goes away before it ends.

#include "util/deferred.h"

#include <QCoreApplication>
#include <QObject>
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

// What a work reads through: it holds the work until let go.
class Gate {
public:
    void letGo()
    {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_change.notify_all();
    }
    void pass() const
    {
        std::unique_lock lock(m_mutex);
        m_change.wait(lock, [this] { return m_open; });
    }
    // Waits until count works have arrived at the gate.
    void waitArrivals(int count) const
    {
        std::unique_lock lock(m_mutex);
        m_change.wait(lock, [&] { return m_arrived >= count; });
    }
    void arrive() const
    {
        const std::lock_guard lock(m_mutex);
        ++m_arrived;
        m_change.notify_all();
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_change;
    bool m_open = false;
    mutable int m_arrived = 0;
};

int passThenGive(const Gate& gate, int value)
{
    gate.arrive();
    gate.pass();
    return value;
}

std::string joined(const std::string& text, std::string suffix) { return text + suffix; }
std::string joinedByReference(const std::string& text, const std::string& suffix) { return text + suffix; }

int failing(const Gate&) { throw std::runtime_error("unreadable"); }

// Each of three works waits until all three have arrived: they can only all finish if
// they run at the same time.
int meetTheOthers(const Gate& gate, int value)
{
    gate.arrive();
    gate.waitArrivals(3);
    return value;
}

// Waits until every work has ended; the count falls once a thread lets go of everything.
void waitForEveryWork()
{
    while (g_unfinishedWorks.load() != 0)
        std::this_thread::yield();
}

// Counts the notifications it receives on its own thread.
class Receiver : public QObject {
    Q_OBJECT
public:
    Receiver() { connect(this, &Receiver::finished, this, &Receiver::done, Qt::QueuedConnection); }
    int calls = 0;
    void done() { ++calls; }
signals:
    void finished();
};

// Long enough for any machine to finish work that does not block.
constexpr auto kGenerous = 60s;

TEST(Deferred, HandsOverAResultInTimeOnce)
{
    auto deferred = Deferred<std::string>::start(std::make_shared<const std::string>("list"), &joined, "ed");
    EXPECT_TRUE(deferred.isStarted());
    EXPECT_EQ(deferred.wait(kGenerous), "listed");
    EXPECT_FALSE(deferred.isStarted());
    EXPECT_EQ(deferred.wait(kGenerous), std::nullopt) << "a result is handed over once";

    // A parameter taken by reference is given the work's own copy all the same.
    std::string suffix = "ing";
    auto byReference = Deferred<std::string>::start(
        std::make_shared<const std::string>("list"), &joinedByReference, suffix);
    suffix = "changed";
    EXPECT_EQ(byReference.wait(kGenerous), "listing");
}

TEST(Deferred, NothingStartedAndWorkThatThrowsGiveNothing)
{
    Deferred<int> none;
    EXPECT_FALSE(none.isStarted());
    EXPECT_EQ(none.wait(kGenerous), std::nullopt);
    EXPECT_EQ(none.take(), std::nullopt);

    auto thrown = Deferred<int>::start(std::make_shared<const Gate>(), &failing);
    EXPECT_EQ(thrown.wait(kGenerous), std::nullopt);
    EXPECT_FALSE(thrown.isStarted()) << "a failed work is let go like a finished one";
}

TEST(Deferred, WorkNotDoneWithinTheBoundIsKeptForItsLateResult)
{
    auto gate = std::make_shared<Gate>();
    auto late = Deferred<int>::start(std::shared_ptr<const Gate>(gate), &passThenGive, 7);
    gate->waitArrivals(1);
    EXPECT_EQ(late.wait(10ms), std::nullopt) << "the work is still held at its gate";
    EXPECT_TRUE(late.isStarted());
    EXPECT_EQ(late.take(), std::nullopt) << "nor has it finished by now";
    EXPECT_TRUE(late.isStarted());

    gate->letGo();
    waitForEveryWork();
    EXPECT_EQ(late.take(), 7);
    EXPECT_FALSE(late.isStarted());
    EXPECT_EQ(late.take(), std::nullopt) << "a late result is handed over once too";
}

// Nothing that started the work needs to stay: the work holds what it reads through until
// it ends, and then lets go of it, counted out of the unfinished works last.
TEST(Deferred, TheWorkOwnsWhatItReadsUntilItEnds)
{
    auto gate = std::make_shared<Gate>();
    const std::weak_ptr<Gate> watched = gate;
    {
        auto abandoned = Deferred<int>::start(std::shared_ptr<const Gate>(gate), &passThenGive, 1);
        gate->waitArrivals(1);
        EXPECT_EQ(abandoned.wait(0ms), std::nullopt);
    }
    std::shared_ptr<Gate> held = std::exchange(gate, nullptr);
    EXPECT_EQ(g_unfinishedWorks.load(), 1);
    EXPECT_EQ(watched.use_count(), 2) << "the test's last handle and the work's";

    held->letGo();
    held.reset();
    waitForEveryWork();
    EXPECT_TRUE(watched.expired()) << "the work let go of its source before it was counted out";
}

TEST(Deferred, SeveralRunSideBySide)
{
    auto gate = std::make_shared<const Gate>();
    auto first = Deferred<int>::start(gate, &meetTheOthers, 1);
    auto second = Deferred<int>::start(gate, &meetTheOthers, 2);
    auto third = Deferred<int>::start(gate, &meetTheOthers, 3);
    EXPECT_EQ(first.wait(kGenerous), 1);
    EXPECT_EQ(second.wait(kGenerous), 2);
    EXPECT_EQ(third.wait(kGenerous), 3);
}

int given(const Gate&, int value) { return value; }

// Works that end at once, one after another, each begun as the one before is leaving its
// thread: every one of them runs and hands over its own result. A work whose thread never
// runs it keeps the count of unfinished works up, and the wait does not end.
TEST(Deferred, ShortWorksOneAfterAnotherAllRun)
{
    constexpr int kWorks = 3000;
    auto gate = std::make_shared<const Gate>();
    int handedOver = 0;
    for (int i = 0; i < kWorks; ++i) {
        auto deferred = Deferred<int>::start(gate, &given, i);
        waitForEveryWork();
        if (deferred.take() == i)
            ++handedOver;
    }
    EXPECT_EQ(handedOver, kWorks);
}

// A receiver hears of the finish once, on its own thread, whether the work finishes after
// it asked or had finished before; one whose Deferred has let the work go hears nothing.
TEST(Deferred, TellsItsReceiverOfTheFinishWhileItHoldsTheWork)
{
    struct Case {
        const char* name;
        bool finishedBeforeAsking;
        bool letGoBeforeFinish;
        int expectedCalls;
    };
    const Case cases[] {
        { "finishes after the receiver asked", false, false, 1 },
        { "had finished before", true, false, 1 },
        { "let go before the finish", false, true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto gate = std::make_shared<Gate>();
        Receiver receiver;
        auto deferred = Deferred<int>::start(std::shared_ptr<const Gate>(gate), &passThenGive, 5);
        gate->waitArrivals(1);
        if (c.finishedBeforeAsking) {
            gate->letGo();
            waitForEveryWork();
        }
        deferred.notifyWhenDone(&receiver, &Receiver::finished);
        if (c.letGoBeforeFinish)
            deferred = Deferred<int>();
        gate->letGo();
        waitForEveryWork();
        EXPECT_EQ(receiver.calls, 0) << "the call waits for the receiver's event loop";
        QCoreApplication::processEvents();
        EXPECT_EQ(receiver.calls, c.expectedCalls);
        EXPECT_EQ(deferred.take(), c.expectedCalls ? std::optional(5) : std::nullopt);
    }
}

} // namespace
} // namespace quarn::platform

#include "deferred_test.moc"
