#include "platform/processes/processes.h"

#include "platform/processes/application_thread.h"
#include "platform/processes/output_log.h"
#include "platform/processes/program_interpreter_unix.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

extern char** environ; // NOLINT(readability-redundant-declaration): POSIX declares it nowhere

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

constexpr qint64 kWatchedOutputBytes = qint64(64) * 1024;

// Up to the last kWatchedOutputBytes of the file open at descriptor, from offset on. The
// descriptor was opened at the start: a later start may have renamed the file since.
QByteArray outputAfter(int descriptor, off_t offset)
{
    struct stat status;
    if (descriptor < 0 || fstat(descriptor, &status) != 0 || status.st_size <= offset)
        return {};
    const off_t from = std::max<off_t>(offset, status.st_size - off_t(kWatchedOutputBytes));
    QByteArray bytes(qsizetype(status.st_size - from), '\0');
    const ssize_t got = pread(descriptor, bytes.data(), std::size_t(bytes.size()), from);
    bytes.resize(got > 0 ? qsizetype(got) : 0);
    return bytes;
}

// Collects the end of one started child. A pidfd tells the event loop when the child has
// ended; where the system gives none, the child is asked now and then. Only the first
// window of the run is reported; the end is collected afterwards all the same.
class EndWatch final : public QObject {
public:
    // clock runs from the start. An end before the watch is set up is still collected: the
    // child stays there to be waited for, and its pidfd reads as ended.
    EndWatch(pid_t pid, int output, off_t outputStart, QElapsedTimer clock, std::chrono::milliseconds window,
        std::function<void(const ProgramEnd&)> ended)
        : m_pid(pid)
        , m_output(output)
        , m_outputStart(outputStart)
        , m_window(window)
        , m_ended(std::move(ended))
        , m_clock(clock)
    {
#ifdef SYS_pidfd_open
        // Through syscall(): not every C library declares it.
        m_pidfd = int(syscall(SYS_pidfd_open, pid, 0)); // NOLINT(cppcoreguidelines-pro-type-vararg)
#endif
        if (m_pidfd >= 0) {
            auto* notifier = new QSocketNotifier(m_pidfd, QSocketNotifier::Read, this);
            connect(notifier, &QSocketNotifier::activated, this, &EndWatch::collect);
        } else {
            auto* poll = new QTimer(this);
            connect(poll, &QTimer::timeout, this, [this, poll] {
                collect();
                if (m_clock.elapsed() > m_window.count())
                    poll->setInterval(1000);
            });
            poll->start(50);
        }
    }
    ~EndWatch() override
    {
        if (m_pidfd >= 0)
            ::close(m_pidfd);
        if (m_output >= 0)
            ::close(m_output);
    }
    EndWatch(const EndWatch&) = delete;
    EndWatch& operator=(const EndWatch&) = delete;

private:
    void collect()
    {
        siginfo_t info {};
        if (waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOHANG) != 0) {
            if (errno != EINTR)
                finish();
            return;
        }
        if (info.si_pid == 0)
            return; // still running
        const bool early = m_clock.elapsed() <= m_window.count();
        ProgramEnd end;
        end.way = info.si_code == CLD_EXITED ? ProgramEnd::Way::Status : ProgramEnd::Way::Signal;
        end.number = info.si_status;
        end.output = early ? outputAfter(m_output, m_outputStart) : QByteArray();
        // The report may show a modal box, whose event loop may delete the watch: nothing
        // of it is used once the report runs.
        std::function<void(const ProgramEnd&)> ended = std::move(m_ended);
        finish();
        if (early && ended)
            ended(end);
    }
    void finish()
    {
        for (QObject* child : children())
            if (auto* notifier = qobject_cast<QSocketNotifier*>(child))
                notifier->setEnabled(false);
        for (QTimer* timer : findChildren<QTimer*>())
            timer->stop();
        deleteLater();
    }

    pid_t m_pid;
    int m_output;
    off_t m_outputStart;
    std::chrono::milliseconds m_window;
    std::function<void(const ProgramEnd&)> m_ended;
    QElapsedTimer m_clock;
    int m_pidfd = -1;
};

class SpawnAttributes final {
public:
    SpawnAttributes()
    {
        posix_spawnattr_init(&m_attributes);
        posix_spawn_file_actions_init(&m_actions);
    }
    ~SpawnAttributes()
    {
        posix_spawnattr_destroy(&m_attributes);
        posix_spawn_file_actions_destroy(&m_actions);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t m_attributes {};
    posix_spawn_file_actions_t m_actions {};
};

// The program named by bytes that hold even a folder name that is not valid UTF-8: a
// relative name is taken from the launcher's current folder, before the working folder
// is entered.
QByteArray programPath(const QString& program)
{
    QByteArray path = QFile::encodeName(program);
    if (path.startsWith('/'))
        return path;
    std::vector<char> folder(4096);
    while (!::getcwd(folder.data(), folder.size())) {
        if (errno != ERANGE || folder.size() > (std::size_t(1) << 20))
            return path;
        folder.resize(folder.size() * 2);
    }
    return QByteArray(folder.data()) + '/' + path;
}

class LocalProcesses final : public Processes {
public:
    StartResult startWatched(const ProgramStart& start, std::chrono::milliseconds window,
        std::function<void(const ProgramEnd&)> ended) override
    {
        closeOnExecAboveStandardError();
        const QByteArray program = programPath(start.program);
        std::vector<QByteArray> arguments { QFile::encodeName(start.program) };
        arguments.reserve(std::size_t(start.arguments.size()) + 1);
        for (const QString& argument : start.arguments)
            arguments.push_back(argument.toLocal8Bit());
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (QByteArray& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        SpawnAttributes spawn;
        // Its own session, as a detached start gives it: a terminal's hang-up or Ctrl+C
        // meant for the launcher does not reach it. Every signal at its default and none
        // blocked, whatever the launcher's own threads set.
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&spawn.m_attributes, &none);
        posix_spawnattr_setsigdefault(&spawn.m_attributes, &all);
        posix_spawnattr_setflags(
            &spawn.m_attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        const QByteArray folder = QFile::encodeName(start.workingFolder);
        if (!folder.isEmpty())
            posix_spawn_file_actions_addchdir_np(&spawn.m_actions, folder.constData());

        int output = -1;
        int reader = -1;
        off_t outputStart = 0;
        if (prepareOutputOf(start)) {
            const QByteArray file = QFile::encodeName(start.outputFile);
            output = ::open(file.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
            reader = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
            if (reader >= 0)
                outputStart = lseek(reader, 0, SEEK_END);
            if (output >= 0) {
                posix_spawn_file_actions_adddup2(&spawn.m_actions, output, STDOUT_FILENO);
                posix_spawn_file_actions_adddup2(&spawn.m_actions, output, STDERR_FILENO);
            }
        }

        QElapsedTimer clock;
        clock.start();
        pid_t pid = 0;
        const int error = posix_spawn(
            &pid, program.constData(), &spawn.m_actions, &spawn.m_attributes, argv.data(), environ);
        if (output >= 0)
            ::close(output);
        if (error != 0) {
            if (reader >= 0)
                ::close(reader);
            return { false, reasonOfFailedStart(start, qt_error_string(error)) };
        }
        onApplicationThread([pid, reader, outputStart, clock, window, ended = std::move(ended)] {
            new EndWatch(pid, reader, outputStart, clock, window, ended);
        });
        return { true, {} };
    }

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
        if (prepareOutputOf(start)) {
            process.setStandardOutputFile(start.outputFile, QIODevice::Append);
            process.setStandardErrorFile(start.outputFile, QIODevice::Append);
        }
        qint64 pid = 0;
        if (!process.startDetached(&pid))
            return { false, reasonOfFailedStart(start, process.errorString()) };
        return { true, {} };
    }
};

} // namespace

QString endInWords(const ProgramEnd& end)
{
    if (end.way == ProgramEnd::Way::Status)
        return QStringLiteral("ended with status %1").arg(end.number);
    // The thread-safe names of the C library, where strsignal() is not.
    const char* abbreviation = sigabbrev_np(end.number);
    const char* description = sigdescr_np(end.number);
    if (!abbreviation || !description)
        return QStringLiteral("was ended by signal %1").arg(end.number);
    return QStringLiteral("was ended by signal %1 (SIG%2, %3)")
        .arg(end.number)
        .arg(QString::fromLatin1(abbreviation), QString::fromLocal8Bit(description));
}

Processes& localProcesses()
{
    static LocalProcesses processes;
    return processes;
}

} // namespace quarn::platform
