#pragma once

// Files whose calls about some folders do not answer until the test lets them, like a
// share whose server is off: a folder never let go blocks for as long as the test runs,
// one let go after the window gave up on it answers late. The window's reads run on
// threads nobody joins and share these files with the test, so a read that was given up
// may go on asking about its folder whenever it is let go, after the test has ended.

#include "support/fake_files.h"
#include "util/deferred.h"

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <type_traits>

namespace quarn::test {

class StalledFiles final : public platform::Files {
public:
    // The folders and files as a FakeFiles holds them.
    FakeFiles& files() { return m_files; }

    // Calls about folder (as the caller writes it) wait until it is let go.
    void stall(const QString& folder);
    // Lets the waiting and the later calls about folder answer.
    void letGo(const QString& folder);
    // Lets every call answer; the reads still running then end.
    void letGoAll();
    // Waits until no call about folder is waiting any more.
    void waitUntilAnswered(const QString& folder) const;
    // How often folder has been asked about (listings and presence tests).
    int callsAbout(const QString& folder) const;

    std::optional<QString> findFile(const QString& folder, const QString& name) const override;
    std::optional<QStringList> listFiles(const QString& folder, const QString& pattern) const override;
    QString currentFolder() const override;
    // The bound of files().
    std::chrono::milliseconds readBound() const override { return m_files.readBound(); }

private:
    // Runs work, then holds its answer back while folder is stalled.
    template <class Work> std::invoke_result_t<Work> answer(const QString& folder, Work work) const;

    FakeFiles m_files;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_change;
    std::set<QString> m_stalled;
    mutable std::multiset<QString> m_waiting;
    mutable std::multiset<QString> m_asked;
};

// Returns once every read on a thread of its own has ended, and so has announced its
// result to whoever still waits for it; however long that takes.
inline void waitUntilEveryReadEnded()
{
    while (platform::g_unfinishedWorks.load() != 0)
        std::this_thread::yield();
}

} // namespace quarn::test
