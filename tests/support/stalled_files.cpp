/*
 * Routes folder queries through answer(), which does the lookup at once but keeps the result until
 * the folder is not stalled. One mutex guards the three sets, and one condition variable wakes
 * both held calls and waitUntilAnswered(). currentFolder() bypasses this and never stalls.
 */
#include "support/stalled_files.h"

namespace quarn::test {

template <class Work> std::invoke_result_t<Work> StalledFiles::answer(const QString& folder, Work work) const
{
    {
        const std::lock_guard lock(m_mutex);
        m_asked.insert(folder);
        m_waiting.insert(folder);
    }
    // Runs unlocked and before the wait, so a late answer shows the files as they were at the
    // call.
    auto result = work();
    std::unique_lock lock(m_mutex);
    m_change.wait(lock, [&] { return !m_stalled.contains(folder); });
    // Erases one entry by iterator; erasing by key would drop every concurrent call about the same
    // folder from the multiset.
    m_waiting.erase(m_waiting.find(folder));
    m_change.notify_all();
    return result;
}

void StalledFiles::stall(const QString& folder)
{
    const std::lock_guard lock(m_mutex);
    m_stalled.insert(folder);
}

void StalledFiles::letGo(const QString& folder)
{
    const std::lock_guard lock(m_mutex);
    m_stalled.erase(folder);
    m_change.notify_all();
}

void StalledFiles::letGoAll()
{
    const std::lock_guard lock(m_mutex);
    m_stalled.clear();
    m_change.notify_all();
}

void StalledFiles::waitUntilAnswered(const QString& folder) const
{
    std::unique_lock lock(m_mutex);
    m_change.wait(lock, [&] { return !m_waiting.contains(folder); });
}

int StalledFiles::callsAbout(const QString& folder) const
{
    const std::lock_guard lock(m_mutex);
    return int(m_asked.count(folder));
}

std::optional<QString> StalledFiles::findFile(const QString& folder, const QString& name) const
{
    return answer(folder, [&] { return m_files.findFile(folder, name); });
}

std::optional<QStringList> StalledFiles::listFiles(const QString& folder, const QString& pattern) const
{
    return answer(folder, [&] { return m_files.listFiles(folder, pattern); });
}

QString StalledFiles::currentFolder() const { return m_files.currentFolder(); }

} // namespace quarn::test
