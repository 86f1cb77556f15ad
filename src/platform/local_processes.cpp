#include "platform/processes.h"

#include <QProcess>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace quarn::platform {

namespace {

class LocalProcesses final : public Processes {
public:
    StartResult startDetached(
        const QString& program, const QStringList& arguments, const QString& workingFolder) override
    {
        // QProcess hands the list to the system as it is, one argument each, with no shell
        // in between. The detached start leaves the engine to the system (on Unix through a
        // double fork), so the launcher never has a child left to reap.
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setWorkingDirectory(workingFolder);
#ifdef Q_OS_WIN
        process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
            args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
            args->startupInfo->wShowWindow = SW_SHOWMINIMIZED;
        });
#endif
        qint64 pid = 0;
        if (!process.startDetached(&pid))
            return { false, process.errorString() };
        return { true, {} };
    }
};

} // namespace

Processes& localProcesses()
{
    static LocalProcesses processes;
    return processes;
}

} // namespace quarn::platform
