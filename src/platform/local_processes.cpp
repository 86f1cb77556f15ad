#include "platform/processes.h"

namespace quarn::platform {
namespace {

// Placeholder until the process layer lands.
class LocalProcesses final : public Processes {
public:
    StartResult startDetached(const QString&, const QStringList&, const QString&) override
    {
        return { false, QStringLiteral("not available") };
    }
};

} // namespace

Processes& localProcesses()
{
    static LocalProcesses processes;
    return processes;
}

} // namespace quarn::platform
