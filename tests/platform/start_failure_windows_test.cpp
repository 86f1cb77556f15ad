#include "platform/processes/start_failure_windows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

namespace quarn::platform {
namespace {

// The system's answer to a refused start is given here as it would come: the paths are
// there, only their lengths vary. A program's full path may have 259 characters, the
// folder it starts in 258.
struct Refusal {
    const char* name;
    DWORD error;
    std::size_t programLength;
    std::size_t folderLength;
    DWORD reported;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class StartFailure : public ::testing::TestWithParam<Refusal> { };

TEST_P(StartFailure, IsThePathsLengthWhereThatExplainsTheSystemsAnswer)
{
    const Refusal& refusal = GetParam();
    EXPECT_EQ(startFailure(refusal.error, refusal.programLength, refusal.folderLength), refusal.reported);
}

INSTANTIATE_TEST_SUITE_P(Refusals, StartFailure,
    ::testing::Values(
        Refusal { "ProgramAtItsLimitNotFound", ERROR_FILE_NOT_FOUND, 259, 249, ERROR_FILE_NOT_FOUND },
        Refusal { "ProgramBeyondItsLimit", ERROR_FILE_NOT_FOUND, 260, 250, ERROR_FILENAME_EXCED_RANGE },
        Refusal { "ProgramFarBeyondItsLimit", ERROR_FILE_NOT_FOUND, 292, 282, ERROR_FILENAME_EXCED_RANGE },
        Refusal { "ProgramAtItsLimitInvalid", ERROR_INVALID_NAME, 259, 249, ERROR_INVALID_NAME },
        Refusal { "ProgramBeyondItsLimitInvalid", ERROR_INVALID_NAME, 268, 258, ERROR_FILENAME_EXCED_RANGE },
        Refusal { "FolderAtItsLimitNotFound", ERROR_PATH_NOT_FOUND, 20, 258, ERROR_PATH_NOT_FOUND },
        Refusal { "FolderBeyondItsLimitNotFound", ERROR_PATH_NOT_FOUND, 20, 259, ERROR_FILENAME_EXCED_RANGE },
        Refusal { "FolderAtItsLimitNoFolder", ERROR_DIRECTORY, 20, 258, ERROR_DIRECTORY },
        Refusal { "FolderBeyondItsLimitNoFolder", ERROR_DIRECTORY, 20, 260, ERROR_FILENAME_EXCED_RANGE },
        // The system's own reason stays, whatever the lengths.
        Refusal { "NoProgramAtLength", ERROR_BAD_EXE_FORMAT, 292, 282, ERROR_BAD_EXE_FORMAT },
        Refusal { "AccessDeniedAtLength", ERROR_ACCESS_DENIED, 292, 282, ERROR_ACCESS_DENIED },
        Refusal { "TooLongAlready", ERROR_FILENAME_EXCED_RANGE, 292, 282, ERROR_FILENAME_EXCED_RANGE }),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// A folder is measured before the system is asked: up to 258 characters a program may start
// in it.
TEST(StartFolderFailure, IsTheLengthBeyond258Characters)
{
    EXPECT_EQ(startFolderFailure(3), DWORD(ERROR_SUCCESS));
    EXPECT_EQ(startFolderFailure(258), DWORD(ERROR_SUCCESS));
    EXPECT_EQ(startFolderFailure(259), DWORD(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_EQ(startFolderFailure(260), DWORD(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_EQ(startFolderFailure(32767), DWORD(ERROR_FILENAME_EXCED_RANGE));
}

} // namespace
} // namespace quarn::platform
