/*
 * Compares path lengths with the limits of a start and gives ERROR_FILENAME_EXCED_RANGE for a
 * longer one, either beforehand or in place of the system's error.
 */
#include "platform/processes/start_failure_windows.h"

namespace quarn::platform {

DWORD startFolderFailure(std::size_t folderLength)
{
    return folderLength > kLongestStartFolder ? ERROR_FILENAME_EXCED_RANGE : ERROR_SUCCESS;
}

DWORD startFailure(DWORD error, std::size_t programLength, std::size_t folderLength)
{
    const bool namesNoSuchPath = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
        || error == ERROR_INVALID_NAME || error == ERROR_DIRECTORY;
    // With MAX_PATH at 260, a program path of 259 keeps the system's error and one of 260 replaces
    // it.
    if (namesNoSuchPath && (programLength > kLongestProgramPath || folderLength > kLongestStartFolder))
        return ERROR_FILENAME_EXCED_RANGE;
    return error;
}

} // namespace quarn::platform
