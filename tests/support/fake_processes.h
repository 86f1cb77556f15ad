#pragma once

// A process start that records every start; starts succeed unless a failure is set.

#include "platform/processes/processes.h"

#include <QString>
#include <QStringList>

#include <functional>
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
    platform::StartResult startWatched(const platform::ProgramStart& start, std::chrono::milliseconds window,
        std::function<void(const platform::ProgramEnd&)> ended) override;

    // Whether each start was watched, and for how long.
    const std::vector<std::optional<std::chrono::milliseconds>>& windows() const { return m_windows; }
    // Tells the last watched start that its program ended within its window.
    void endLastWatched(const platform::ProgramEnd& end) const;

private:
    std::optional<QString> m_failure;
    std::vector<Start> m_starts;
    std::vector<std::optional<std::chrono::milliseconds>> m_windows;
    std::function<void(const platform::ProgramEnd&)> m_ended;
};

} // namespace quarn::test
