/*
 * Records each start before looking at the set failure, so refused starts too appear in starts(),
 * in call order.
 */
#include "support/fake_processes.h"

#include <utility>

namespace quarn::test {

void FakeProcesses::setFailure(std::optional<QString> error) { m_failure = std::move(error); }

platform::StartResult FakeProcesses::startDetached(const platform::ProgramStart& start)
{
    m_starts.push_back(start);
    if (m_failure)
        return { false, *m_failure };
    return { true, {} };
}

} // namespace quarn::test
