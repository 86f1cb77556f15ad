#pragma once

// A process start that records every start; starts succeed unless a failure is set.

#include "platform/processes/processes.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quarn::test {

class FakeProcesses final : public platform::Processes {
public:
    using Start = platform::ProgramStart;

    // Later starts fail with this error text; std::nullopt makes them succeed again.
    void setFailure(std::optional<QString> error);

    const std::vector<Start>& starts() const { return m_starts; }

    platform::StartResult startDetached(const platform::ProgramStart& start) override;

private:
    std::optional<QString> m_failure;
    std::vector<Start> m_starts;
};

} // namespace quarn::test
