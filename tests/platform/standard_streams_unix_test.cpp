/*
 * Checks that openMissingStandardStreams() fills each closed standard stream with /dev/null and
 * leaves the open ones alone. Each row of closed streams gets a temporary file and a forked child;
 * the child arranges its descriptors, makes the call and inspects the outcome. Only the child's
 * exit status comes back, so it carries the first finding as a number, which the parent compares
 * with kFine.
 */
#include "platform/program/standard_streams.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>

namespace quarn::platform {
namespace {

struct ClosedStreams {
    const char* name;
    std::array<bool, 3> closed; // standard input, output, error
};

void PrintTo(const ClosedStreams& row, std::ostream* out)
{
    static const char* const streams[] = { "input", "output", "error" };
    *out << row.name << ": closed {";
    const char* separator = "";
    for (std::size_t stream = 0; stream < row.closed.size(); ++stream) {
        if (row.closed[stream]) {
            *out << separator << streams[stream];
            separator = ", ";
        }
    }
    *out << '}';
}

// What the child found wrong, as its exit status; 0 when nothing.
enum Finding {
    kFine = 0,
    kSetUpFailed = 1,
    // Stream 2 naming the wrong file gives 12, so the tens tell the kind of fault and the units
    // the stream.
    kWrongTarget = 10, // + the stream's number
    kCloseOnExec = 20, // + the stream's number
    kNextOpenTakesAStandardNumber = 30,
};

// A closed descriptor has no link under /proc/self/fd, so the result is empty and matches neither
// the file nor /dev/null.
std::string targetOf(int descriptor)
{
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    // readlink() adds no closing NUL, so the string is built from the returned length.
    const ssize_t length = readlink(link.c_str(), target, sizeof target);
    return length > 0 ? std::string(target, std::size_t(length)) : std::string();
}

// In a forked child, so that this test program keeps its own three: the three point at
// file, the given ones are closed, and then the launcher's first step runs.
int findingsInChild(const ClosedStreams& row, const std::string& file)
{
    const int shared = open(file.c_str(), O_RDWR);
    if (shared < 0)
        return kSetUpFailed;
    for (int stream = 0; stream < 3; ++stream)
        if (dup2(shared, stream) != stream)
            return kSetUpFailed;
    close(shared);
    for (int stream = 0; stream < 3; ++stream)
        if (row.closed[std::size_t(stream)])
            close(stream);

    openMissingStandardStreams();

    for (int stream = 0; stream < 3; ++stream) {
        const std::string expected = row.closed[std::size_t(stream)] ? "/dev/null" : file;
        if (targetOf(stream) != expected)
            return kWrongTarget + stream;
        // A stream with this flag would be gone in any program started by exec.
        if (fcntl(stream, F_GETFD) & FD_CLOEXEC)
            return kCloseOnExec + stream;
    }
    // open() takes the lowest free number, so a result from 0 to 2 shows that a standard stream
    // was left closed.
    const int next = open("/dev/null", O_RDONLY | O_CLOEXEC);
    return next >= 0 && next <= 2 ? kNextOpenTakesAStandardNumber : kFine;
}

class StandardStreams : public testing::TestWithParam<ClosedStreams> { };

TEST_P(StandardStreams, EachClosedOneIsTheNullDeviceAndTheOthersStayAsTheyWere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = dir.filePath(QStringLiteral("streams")).toStdString();
    // The child opens the file without O_CREAT, so it has to exist before the fork.
    const int created = open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(created, 0);
    close(created);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(findingsInChild(GetParam(), file));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to read, so it must fail here first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kFine)
        << "10+n: stream n names the wrong file; 20+n: stream n closes on exec; 30: a later open "
           "takes a standard number";
}

INSTANTIATE_TEST_SUITE_P(Closed, StandardStreams,
    testing::Values(ClosedStreams { "none", { false, false, false } },
        ClosedStreams { "input", { true, false, false } }, ClosedStreams { "output", { false, true, false } },
        ClosedStreams { "error", { false, false, true } },
        ClosedStreams { "outputAndError", { false, true, true } },
        ClosedStreams { "inputAndError", { true, false, true } },
        ClosedStreams { "all", { true, true, true } }),
    [](const testing::TestParamInfo<ClosedStreams>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarn::platform
