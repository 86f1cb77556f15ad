#pragma once

#include <qt_windows.h>

#include <cstddef>

namespace quarn::platform {

// The longest paths a start takes. The program's full path has to fit MAX_PATH with its
// terminating null; the folder it starts in as well, with the backslash the system keeps at
// the end of a current folder.
inline constexpr std::size_t kLongestProgramPath = MAX_PATH - 1;
inline constexpr std::size_t kLongestStartFolder = MAX_PATH - 2;

// Why a program cannot start in a folder of this length, before the system is asked, or
// ERROR_SUCCESS. The system refuses a longer folder, given or inherited, with an error that
// does not name its length; Wine starts the program elsewhere or overruns its own memory.
DWORD startFolderFailure(std::size_t folderLength);

// The error to report for a start the system refused with error. A program's path beyond its
// limit makes the system say that it found no such file, or that its name is invalid,
// although the file is there: the length is then the reason, and its error is reported.
// Any other error is the system's own reason and stays.
DWORD startFailure(DWORD error, std::size_t programLength, std::size_t folderLength);

} // namespace quarn::platform
