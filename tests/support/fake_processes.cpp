#include "support/fake_processes.h"

#include <utility>

namespace quarn::test {

void FakeProcesses::setFailure(std::optional<QString> error) { m_failure = std::move(error); }

platform::StartResult FakeProcesses::startDetached(
    const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    m_starts.push_back({ program, arguments, workingFolder });
    if (m_failure)
        return { false, *m_failure };
    return { true, {} };
}

} // namespace quarn::test
