// The program's end while a read of a folder that does not answer is still out: the
// program ends with its status without running a single destructor of a static, since the
// read's thread may still be inside the libraries those statics belong to. With no read
// out it ends as usual.

#include "platform/program/program_exit.h"
#include "util/deferred.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace quarn::platform {
namespace {

// A folder that never answers.
struct Unanswered {
    mutable std::mutex mutex;
    mutable std::condition_variable never;
};

int waitForever(const Unanswered& folder)
{
    std::unique_lock lock(folder.mutex);
    folder.never.wait(lock, [] { return false; });
    return 0;
}

// Tells, through the exit status, that the statics' destructors ran.
struct Static {
    ~Static() { std::_Exit(9); }
};

void endWith(bool readOut, int status)
{
    static Static destroyedAtExit;
    if (readOut) {
        static Deferred<int> read = Deferred<int>::start(std::make_shared<const Unanswered>(), &waitForever);
        if (read.wait(std::chrono::milliseconds(0)))
            std::_Exit(8); // answered after all
    }
    std::exit(programExit(status));
}

struct ExitCase {
    const char* name;
    bool readOut;
    int expectedStatus;
};

void PrintTo(const ExitCase& row, std::ostream* out)
{
    *out << row.name << ": " << (row.readOut ? "a read out" : "no read out") << ", status "
         << row.expectedStatus;
}

class ProgramExit : public ::testing::TestWithParam<ExitCase> { };

TEST_P(ProgramExit, SkipsTheStaticsOnlyWhileAReadIsOut)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ExitCase& c = GetParam();
    EXPECT_EXIT(endWith(c.readOut, 3), ::testing::ExitedWithCode(c.expectedStatus), "");
}

// 9 is the static's destructor speaking.
INSTANTIATE_TEST_SUITE_P(Ends, ProgramExit,
    ::testing::Values(ExitCase { "AReadStillOut", true, 3 }, ExitCase { "NoReadOut", false, 9 }),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarn::platform
