#include "platform/processes/processes.h"

#include "platform/processes/program_interpreter_unix.h"

#include <QFile>
#include <QProcess>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace quarn::platform {

namespace {

constexpr int kFirstAfterStandardError = 3;

void closeOnExec(int descriptor)
{
    const int flags = fcntl(descriptor, F_GETFD);
    if (flags >= 0 && !(flags & FD_CLOEXEC))
        fcntl(descriptor, F_SETFD, flags | FD_CLOEXEC);
}

// The open descriptors as the system lists them; false where it lists none.
bool listedDescriptors(std::vector<int>& descriptors)
{
    for (const char* listing : { "/proc/self/fd", "/dev/fd" }) {
        DIR* dir = opendir(listing);
        if (!dir)
            continue;
        const int own = dirfd(dir);
        // readdir() is unsafe only on a stream that two threads share, and readdir_r() is deprecated.
        // NOLINTNEXTLINE(concurrency-mt-unsafe): the stream is this thread's alone
        while (const dirent* entry = readdir(dir)) {
            char* end = nullptr;
            const long number = std::strtol(entry->d_name, &end, 10);
            if (end != entry->d_name && *end == '\0' && number != own)
                descriptors.push_back(int(number));
        }
        closedir(dir);
        return true;
    }
    return false;
}

// The launcher may have inherited descriptors from whatever started it (a shell keeps its
// own open for its children); they are marked to close when the engine's program starts,
// so the engine gets standard input, output and error only. The launcher's own descriptors
// are opened close-on-exec already, and the mark changes nothing for the launcher itself.
void closeOnExecAboveStandardError()
{
#ifdef CLOSE_RANGE_CLOEXEC
    if (close_range(kFirstAfterStandardError, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
#endif
    std::vector<int> descriptors;
    if (listedDescriptors(descriptors)) {
        for (const int descriptor : descriptors)
            if (descriptor >= kFirstAfterStandardError)
                closeOnExec(descriptor);
        return;
    }
    rlimit limit {};
    const rlim_t last = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        ? limit.rlim_cur
        : rlim_t(65536);
    for (rlim_t descriptor = kFirstAfterStandardError; descriptor < last; ++descriptor)
        closeOnExec(int(descriptor));
}

bool isThere(const QByteArray& path, bool folder)
{
    struct stat status;
    return ::stat(path.constData(), &status) == 0
        && (folder ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode));
}

// The system refuses a program whose interpreter or loader is missing with the words it has
// for a missing file, although the program's file is there: the reason is told in full.
QString reasonOfFailedStart(const ProgramStart& start, const QString& systemReason)
{
    const QByteArray program = QFile::encodeName(start.program);
    const QByteArray folder = QFile::encodeName(start.workingFolder);
    if (!isThere(program, false) || (!folder.isEmpty() && !isThere(folder, true)))
        return systemReason;
    if (const std::optional<MissingInterpreter> missing = missingInterpreterOf(program, folder)) {
        const QString name = QFile::decodeName(missing->path);
        return missing->kind == MissingInterpreter::Kind::Script
            ? QStringLiteral(
                "The file is there, but its first line names the interpreter %1, which is missing.")
                  .arg(name)
            : QStringLiteral(
                "The file is there, but the loader it was built to run with, %1, is missing: the "
                "program was made for another system.")
                  .arg(name);
    }
    // QProcess words the system's reason with qt_error_string(), which, unlike strerror(), is
    // safe beside the folder reads' threads.
    if (systemReason.endsWith(qt_error_string(ENOENT)))
        return QStringLiteral("The file is there, but a program or library it needs to run is missing (%1).")
            .arg(systemReason);
    return systemReason;
}

class LocalProcesses final : public Processes {
public:
    StartResult startDetached(const ProgramStart& start) override
    {
        closeOnExecAboveStandardError();
        // QProcess hands the list to the system as it is, one argument each, with no shell
        // in between. The detached start leaves the engine to the system (through a double
        // fork), so the launcher never has a child left to reap.
        QProcess process;
        process.setProgram(start.program);
        process.setArguments(start.arguments);
        process.setWorkingDirectory(start.workingFolder);
        qint64 pid = 0;
        if (!process.startDetached(&pid))
            return { false, reasonOfFailedStart(start, process.errorString()) };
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
