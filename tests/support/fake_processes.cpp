/*
 * Records each requested start without running a program, adding to m_starts and m_windows
 * together so that one index describes one start in both.
 */
#include "support/fake_processes.h"

#include <utility>

namespace quarn::test {

void FakeProcesses::setFailure(std::optional<QString> error) { m_failure = std::move(error); }

platform::StartResult FakeProcesses::startDetached(const platform::ProgramStart& start)
{
    m_starts.push_back(start);
    m_windows.emplace_back(std::nullopt);
    if (m_failure)
        return { false, *m_failure };
    return { true, {} };
}

platform::StartResult FakeProcesses::startWatched(const platform::ProgramStart& start,
    std::chrono::milliseconds window, std::function<void(const platform::ProgramEnd&)> ended)
{
    m_starts.push_back(start);
    m_windows.emplace_back(window);
    if (m_failure)
        return { false, *m_failure };
    // A start that fails returns earlier, so the callback of the previous successful watched start
    // stays in place.
    m_ended = std::move(ended);
    return { true, {} };
}

void FakeProcesses::endLastWatched(const platform::ProgramEnd& end) const
{
    // The callback is kept after use, so calling again reports another end.
    if (m_ended)
        m_ended(end);
}

} // namespace quarn::test
