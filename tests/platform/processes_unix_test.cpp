#include "platform/processes/output_log.h"
#include "platform/processes/processes.h"
#include "support/recorded_arguments.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <thread>

using namespace Qt::StringLiterals;

namespace quarn::platform {
namespace {

using quarn::test::contentOf;
using quarn::test::recordedArguments;
using quarn::test::waitForFile;

// A program that writes its working folder, its process id and then each argument to
// files beside itself, renaming the last one into place so that a reader never sees it
// half written.
constexpr auto kRecorder = R"(#!/bin/sh
here=${0%/*}
pwd -P > "$here/cwd.txt"
echo $$ > "$here/pid.txt"
printf '%s\0' "$@" > "$here/args.tmp"
mv "$here/args.tmp" "$here/args.txt"
)";

void writeProgram(const QString& path, const QByteArray& text, QFile::Permissions permissions)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    ASSERT_TRUE(file.setPermissions(permissions));
}

constexpr QFile::Permissions kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The bound of the waits for a file the started program writes.
constexpr qint64 kFileBound = 10000;

// Whether pid is a child of this process that nobody has reaped (or is still running).
bool isOurChild(qint64 pid)
{
    const QByteArray stat = contentOf(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.isEmpty())
        return false;
    // "pid (name) state ppid ...": the name may hold blanks, so read after its ')'.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 && fields[1].toLongLong() == getpid();
}

class LocalProcesses : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString folder() const { return m_dir.path(); }

    Processes& processes = localProcesses();

private:
    QTemporaryDir m_dir;
};

TEST_F(LocalProcesses, StartsTheProgramWithItsArgumentsInTheWorkingFolder)
{
    const QString program = folder() + u"/engine"_s;
    writeProgram(program, kRecorder, kExecutable);
    const QString work = folder() + u"/work folder"_s;
    ASSERT_TRUE(QDir().mkdir(work));
    const QStringList arguments { u"-iwad"_s, u"doom2.wad"_s, u"two words"_s, u""_s, u"it's \"quoted\""_s,
        u"ünïcode"_s };

    const StartResult result = processes.startDetached({ .program = program,
        .arguments = arguments,
        .commandLine = u"the text is the other system's"_s,
        .workingFolder = work });

    ASSERT_TRUE(result.started) << result.error.toStdString();
    EXPECT_TRUE(result.error.isEmpty());
    ASSERT_TRUE(waitForFile(folder() + u"/args.txt"_s, kFileBound));
    EXPECT_EQ(recordedArguments(folder()), arguments);
    EXPECT_EQ(contentOf(folder() + u"/cwd.txt"_s).trimmed(), QFile::encodeName(QDir(work).canonicalPath()));
}

TEST_F(LocalProcesses, LeavesNoChildBehind)
{
    const QString program = folder() + u"/engine"_s;
    writeProgram(program, kRecorder, kExecutable);
    ASSERT_TRUE(processes.startDetached({ .program = program, .workingFolder = folder() }).started);
    ASSERT_TRUE(waitForFile(folder() + u"/args.txt"_s, kFileBound));
    const qint64 pid = contentOf(folder() + u"/pid.txt"_s).trimmed().toLongLong();
    ASSERT_GT(pid, 0);

    // The program has ended or is about to; a child of ours would stay as a zombie.
    QElapsedTimer clock;
    clock.start();
    while (isOurChild(pid) && clock.elapsed() < 10000)
        QThread::msleep(10);
    EXPECT_FALSE(isOurChild(pid));
}

TEST_F(LocalProcesses, AFailedStartSaysWhy)
{
    const QString notExecutable = folder() + u"/plain"_s;
    writeProgram(notExecutable, kRecorder, QFile::ReadOwner | QFile::WriteOwner);
    const QString wrongFormat = folder() + u"/garbage"_s;
    writeProgram(wrongFormat, QByteArray("\x7f\x45\x4c\x46 not really", 16), kExecutable);
    writeProgram(folder() + u"/engine"_s, kRecorder, kExecutable);

    struct Case {
        QString program;
        QString workingFolder;
    };
    const Case cases[] = {
        { folder() + u"/missing"_s, folder() },
        { notExecutable, folder() },
        { wrongFormat, folder() },
        { folder() + u"/engine"_s, folder() + u"/no such folder"_s },
    };
    for (const Case& c : cases) {
        const StartResult result = processes.startDetached(
            { .program = c.program, .arguments = { u"-iwad"_s }, .workingFolder = c.workingFolder });
        EXPECT_FALSE(result.started) << c.program.toStdString();
        EXPECT_FALSE(result.error.isEmpty()) << c.program.toStdString();
    }
    EXPECT_FALSE(QFile::exists(folder() + u"/args.txt"_s));
}

// The descriptors a started program was given, by number, from the stand-in engine's
// record in folder.
std::set<int> descriptorsRecordedIn(const QString& folder)
{
    std::set<int> numbers;
    for (const QByteArray& line : contentOf(folder + u"/descriptors.txt"_s).split('\n'))
        if (!line.isEmpty())
            numbers.insert(line.split(' ').first().toInt());
    return numbers;
}

// Which of the standard descriptors this process has open.
std::set<int> ownStandardDescriptors()
{
    std::set<int> numbers;
    for (const int descriptor : { 0, 1, 2 })
        if (fcntl(descriptor, F_GETFD) >= 0)
            numbers.insert(descriptor);
    return numbers;
}

// A shell keeps descriptors of its own open for its children, and the launcher inherits
// them; the engine must not. The first start, through Qt alone, shows that the stand-in
// engine sees such descriptors when they are handed on.
TEST_F(LocalProcesses, TheProgramGetsTheStandardDescriptorsOnly)
{
    const QString marker = folder() + u"/inherited"_s;
    {
        QFile file(marker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const int opened = ::open(QFile::encodeName(marker).constData(), O_RDONLY);
    ASSERT_GE(opened, 0);
    std::set<int> inherited { 9, 10, 11, 12, 251 };
    // The first descriptor after the standard three, where the test program leaves it free.
    if (fcntl(3, F_GETFD) == -1)
        inherited.insert(3);
    for (const int descriptor : inherited)
        ASSERT_EQ(dup2(opened, descriptor), descriptor);
    ::close(opened);

    const QString seenByQt = folder() + u"/qt"_s;
    const QString seenByOurs = folder() + u"/ours"_s;
    ASSERT_TRUE(QDir().mkdir(seenByQt));
    ASSERT_TRUE(QDir().mkdir(seenByOurs));
    QProcess plain;
    plain.setProgram(QStringLiteral(QUARN_DESCRIPTOR_LISTER));
    plain.setWorkingDirectory(seenByQt);
    ASSERT_TRUE(plain.startDetached());
    ASSERT_TRUE(waitForFile(seenByQt + u"/descriptors.txt"_s, kFileBound));
    const std::set<int> seen = descriptorsRecordedIn(seenByQt);
    EXPECT_TRUE(std::includes(seen.begin(), seen.end(), inherited.begin(), inherited.end()));

    const StartResult result = processes.startDetached(
        { .program = QStringLiteral(QUARN_DESCRIPTOR_LISTER), .workingFolder = seenByOurs });
    ASSERT_TRUE(result.started) << result.error.toStdString();
    ASSERT_TRUE(waitForFile(seenByOurs + u"/descriptors.txt"_s, kFileBound));
    EXPECT_EQ(descriptorsRecordedIn(seenByOurs), ownStandardDescriptors())
        << contentOf(seenByOurs + u"/descriptors.txt"_s).toStdString();

    for (const int descriptor : inherited)
        ::close(descriptor);
}

// The first descriptor after standard error is an inherited one like any other. This test
// program keeps a descriptor of its own there, so a child process of it, which may replace
// its own copy, hands the marker on at 3 and starts the engine.
TEST_F(LocalProcesses, TheFirstDescriptorAfterStandardErrorIsNotHandedOn)
{
    const QString marker = folder() + u"/inherited"_s;
    {
        QFile file(marker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString seen = folder() + u"/seen"_s;
    ASSERT_TRUE(QDir().mkdir(seen));
    const QByteArray markerPath = QFile::encodeName(marker);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int opened = ::open(markerPath.constData(), O_RDONLY);
        if (opened < 0 || ::dup2(opened, 3) != 3)
            ::_exit(10);
        const StartResult result = processes.startDetached(
            { .program = QStringLiteral(QUARN_DESCRIPTOR_LISTER), .workingFolder = seen });
        ::_exit(result.started ? 0 : 11);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(waitForFile(seen + u"/descriptors.txt"_s, kFileBound));
    EXPECT_EQ(descriptorsRecordedIn(seen).count(3), 0u)
        << contentOf(seen + u"/descriptors.txt"_s).toStdString();
}

// A copy of a dynamically linked system program whose loader's name is changed to one that
// is not there, padded with NULs to the length of the old name.
QByteArray withLoaderRenamed(const QByteArray& program, const QByteArray& newLoader)
{
    const qsizetype header = std::min<qsizetype>(program.size(), 4096);
    for (qsizetype at = program.indexOf('/'); at >= 0 && at < header; at = program.indexOf('/', at + 1)) {
        const qsizetype end = program.indexOf('\0', at);
        const QByteArray name = program.mid(at, end - at);
        if (end < 0 || !name.contains("/ld-") || name.size() < newLoader.size())
            continue;
        QByteArray changed = program;
        changed.replace(
            at, name.size(), QByteArray(newLoader).append(QByteArray(name.size() - newLoader.size(), '\0')));
        return changed;
    }
    return {};
}

// A program file that is there, whose start the system refuses for want of another file.
struct MissingHelper {
    const char* name;
    QByteArray program;        // the file's bytes; empty: a copy of /bin/true with its loader renamed
    const char* workingFolder; // below the test's folder
    QString reason;
};

void PrintTo(const MissingHelper& row, std::ostream* out) { *out << row.name; }

class MissingHelperTest : public LocalProcesses, public ::testing::WithParamInterface<MissingHelper> { };

TEST_P(MissingHelperTest, TheReasonNamesWhatIsMissing)
{
    const MissingHelper& row = GetParam();
    QByteArray bytes = row.program;
    if (bytes.isEmpty()) {
        bytes = withLoaderRenamed(contentOf(u"/bin/true"_s), "/nonexistent/ld.so");
        if (bytes.isEmpty())
            GTEST_SKIP() << "/bin/true names no loader here";
    }
    const QString program = folder() + u"/quarn.exe"_s;
    writeProgram(program, bytes, kExecutable);
    const QString work = folder() + u"/"_s + QString::fromUtf8(row.workingFolder);
    ASSERT_TRUE(QDir().mkpath(work));

    const StartResult result = processes.startDetached({ .program = program, .workingFolder = work });

    EXPECT_FALSE(result.started);
    EXPECT_EQ(result.error, row.reason);
}

INSTANTIATE_TEST_SUITE_P(Start, MissingHelperTest,
    ::testing::Values(MissingHelper { "ScriptInterpreter", "#!/nonexistent/sh\necho\n", ".",
                          u"The file is there, but its first line names the interpreter /nonexistent/sh, "
                          "which is missing."_s },
        MissingHelper { "InterpreterWithBlankAndArgument", "#! /nonexistent/perl -w\n", ".",
            u"The file is there, but its first line names the interpreter /nonexistent/perl, which is "
            "missing."_s },
        MissingHelper { "RelativeInterpreterFromTheWorkingFolder", "#!bin/sh\n", "work",
            u"The file is there, but its first line names the interpreter bin/sh, which is missing."_s },
        MissingHelper { "ProgramLoader", {}, ".",
            u"The file is there, but the loader it was built to run with, /nonexistent/ld.so, is missing: "
            u"the "
            "program was made for another system."_s }),
    [](const ::testing::TestParamInfo<MissingHelper>& info) { return std::string(info.param.name); });

TEST_F(LocalProcesses, AFirstLineThatIsACommentNamesNoInterpreter)
{
    writeProgram(folder() + u"/quarn.exe"_s, "# /nonexistent/sh\necho\n", kExecutable);
    const StartResult result
        = processes.startDetached({ .program = folder() + u"/quarn.exe"_s, .workingFolder = folder() });
    EXPECT_FALSE(result.error.contains(u"interpreter"_s)) << result.error.toStdString();
}

TEST_F(LocalProcesses, AMissingProgramOrFolderIsNotTakenForAMissingInterpreter)
{
    writeProgram(folder() + u"/quarn.exe"_s, "#!/nonexistent/sh\n", kExecutable);
    const StartResult missingProgram
        = processes.startDetached({ .program = folder() + u"/absent.exe"_s, .workingFolder = folder() });
    const StartResult missingFolder = processes.startDetached(
        { .program = folder() + u"/quarn.exe"_s, .workingFolder = folder() + u"/absent"_s });
    // A relative interpreter that the working folder holds.
    ASSERT_TRUE(QDir(folder()).mkpath(u"bin"_s));
    writeProgram(folder() + u"/bin/sh"_s, "#!/bin/sh\n", kExecutable);
    writeProgram(folder() + u"/relative.exe"_s, "#!bin/sh\n", QFile::ReadOwner | QFile::WriteOwner);
    const StartResult notExecutable
        = processes.startDetached({ .program = folder() + u"/relative.exe"_s, .workingFolder = folder() });

    for (const StartResult* result : { &missingProgram, &missingFolder, &notExecutable }) {
        EXPECT_FALSE(result->started);
        EXPECT_FALSE(result->error.isEmpty());
        EXPECT_FALSE(result->error.contains(u"is there"_s)) << result->error.toStdString();
    }
}

} // namespace
} // namespace quarn::platform

namespace quarn::platform {
namespace {

// Runs the event loop until done() holds, for no longer than the bound.
template <class Done> bool runEventsUntil(Done done, qint64 bound = kFileBound)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < bound) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return done();
}

class WatchedStart : public LocalProcesses {
protected:
    QString log() const { return folder() + u"/state/engine.log"_s; }
    // Starts a shell script watched for window; the end, if reported, lands in m_end.
    StartResult start(const QByteArray& script, std::chrono::milliseconds window = std::chrono::seconds(5))
    {
        const QString program = folder() + u"/engine"_s;
        writeProgram(program, "#!/bin/sh\n" + script, kExecutable);
        return processes.startWatched({ .program = program,
                                          .workingFolder = folder(),
                                          .outputFile = log(),
                                          .outputHeader = "header\n" },
            window, [this](const ProgramEnd& end) { m_end = end; });
    }
    std::optional<ProgramEnd> m_end;
};

TEST_F(WatchedStart, AnEarlyEndGivesTheStatusAndTheOutputOfBothStreams)
{
    ASSERT_TRUE(start("echo on the output\necho on the error >&2\nexit 3\n").started);
    ASSERT_TRUE(runEventsUntil([this] { return m_end.has_value(); }));
    EXPECT_EQ(m_end->way, ProgramEnd::Way::Status);
    EXPECT_EQ(m_end->number, 3);
    EXPECT_EQ(m_end->output, "on the output\non the error\n");
    EXPECT_EQ(contentOf(log()), "header\non the output\non the error\n");
}

TEST_F(WatchedStart, AnEndBySignalGivesTheSignal)
{
    ASSERT_TRUE(start("kill -KILL $$\n").started);
    ASSERT_TRUE(runEventsUntil([this] { return m_end.has_value(); }));
    EXPECT_EQ(m_end->way, ProgramEnd::Way::Signal);
    EXPECT_EQ(m_end->number, SIGKILL);
}

// After the window the end is not reported, but it is still collected: no finished child
// lingers.
TEST_F(WatchedStart, AnEndAfterTheWindowIsCollectedUnreported)
{
    ASSERT_TRUE(
        start("echo $$ > \"${0%/*}/pid.txt\"\nsleep 0.3\nexit 4\n", std::chrono::milliseconds(50)).started);
    ASSERT_TRUE(waitForFile(folder() + u"/pid.txt"_s, kFileBound));
    const qint64 pid = contentOf(folder() + u"/pid.txt"_s).trimmed().toLongLong();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(runEventsUntil([pid] { return !isOurChild(pid); }));
    EXPECT_FALSE(m_end.has_value());
}

// A later start moves the file aside while the first program still writes to it: the
// first one's report still holds its own lines.
TEST_F(WatchedStart, TheReportReadsItsOwnStartsFileAfterALaterStartMovedIt)
{
    ASSERT_TRUE(start("while [ ! -e \"${0%/*}/go\" ]; do sleep 0.01; done\necho mine\nexit 1\n").started);
    ASSERT_TRUE(beginOutputFile(log(), "the next start\n"));
    QFile(folder() + u"/go"_s).open(QIODevice::WriteOnly);
    ASSERT_TRUE(runEventsUntil([this] { return m_end.has_value(); }));
    EXPECT_EQ(m_end->output, "mine\n");
    EXPECT_EQ(contentOf(log() + u".1"_s), "header\nmine\n");
    EXPECT_EQ(contentOf(log()), "the next start\n");
}

// The program runs in a session of its own, as a detached start puts it: the terminal's
// hang-up and Ctrl+C for the launcher do not reach it.
TEST_F(WatchedStart, TheProgramHasASessionOfItsOwn)
{
    ASSERT_TRUE(
        start("echo $$ > \"${0%/*}/pid.tmp\"\nmv \"${0%/*}/pid.tmp\" \"${0%/*}/pid.txt\"\nsleep 0.2\n")
            .started);
    ASSERT_TRUE(waitForFile(folder() + u"/pid.txt"_s, kFileBound));
    const pid_t pid = pid_t(contentOf(folder() + u"/pid.txt"_s).trimmed().toLongLong());
    EXPECT_EQ(getsid(pid), pid);
    EXPECT_NE(getsid(pid), getsid(0));
    runEventsUntil([pid] { return !isOurChild(pid); });
}

// A launch starts the program off the window's thread: the watch is set up on the
// application's thread afterwards, and an end that came before it is still reported.
TEST_F(WatchedStart, AStartFromAnotherThreadReportsAnEndThatCameBeforeItsWatch)
{
    StartResult result;
    std::thread starter([this, &result] {
        result = start("echo $$ > \"${0%/*}/pid.tmp\"\nmv \"${0%/*}/pid.tmp\" \"${0%/*}/pid.txt\"\nexit 5\n");
    });
    starter.join();
    ASSERT_TRUE(result.started);
    ASSERT_TRUE(waitForFile(folder() + u"/pid.txt"_s, kFileBound));
    const pid_t pid = pid_t(contentOf(folder() + u"/pid.txt"_s).trimmed().toLongLong());
    ASSERT_GT(pid, 0);
    siginfo_t info {};
    ASSERT_EQ(waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT), 0); // ended, not yet collected
    EXPECT_FALSE(m_end.has_value());
    ASSERT_TRUE(runEventsUntil([this] { return m_end.has_value(); }));
    EXPECT_EQ(m_end->way, ProgramEnd::Way::Status);
    EXPECT_EQ(m_end->number, 5);
    EXPECT_FALSE(isOurChild(pid));
}

TEST(EndInWords, NamesTheStatusOrTheSignal)
{
    EXPECT_EQ(endInWords({ ProgramEnd::Way::Status, 3, {} }), u"ended with status 3"_s);
    EXPECT_EQ(endInWords({ ProgramEnd::Way::Signal, SIGSEGV, {} }),
        u"was ended by signal 11 (SIGSEGV, Segmentation fault)"_s);
    EXPECT_EQ(endInWords({ ProgramEnd::Way::Signal, 9999, {} }), u"was ended by signal 9999"_s);
}

} // namespace
} // namespace quarn::platform
