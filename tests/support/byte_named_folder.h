#pragma once

// Files and folders named by raw bytes, for names that are not valid UTF-8 and so cannot
// be made through a QString, and a current folder entered the same way.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace quarn::test {

inline void makeFolder(const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0) << path; }

inline void makeFile(const std::string& path, const std::string& content = "x", mode_t mode = 0600)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    ASSERT_GE(fd, 0) << path;
    EXPECT_EQ(::write(fd, content.data(), content.size()), ssize_t(content.size()));
    ::close(fd);
}

// Removes what folder holds, whatever the names' bytes (QDir could not name them).
inline void removeContents(const std::string& folder)
{
    ::nftw(
        folder.c_str(),
        [](const char* path, const struct stat*, int, FTW* at) { return at->level > 0 ? ::remove(path) : 0; },
        16, FTW_DEPTH | FTW_PHYS);
}

inline std::string currentFolderBytes()
{
    const std::unique_ptr<char, decltype(&std::free)> bytes(::getcwd(nullptr, 0), &std::free);
    return bytes ? std::string(bytes.get()) : std::string();
}

// Puts the process in the folder named by these bytes for the life of the guard.
class ByteCurrentFolderGuard {
public:
    explicit ByteCurrentFolderGuard(const std::string& folder)
        : m_previous(currentFolderBytes())
    {
        EXPECT_EQ(::chdir(folder.c_str()), 0) << folder;
    }
    ~ByteCurrentFolderGuard() { EXPECT_EQ(::chdir(m_previous.c_str()), 0); }
    ByteCurrentFolderGuard(const ByteCurrentFolderGuard&) = delete;
    ByteCurrentFolderGuard& operator=(const ByteCurrentFolderGuard&) = delete;

private:
    std::string m_previous;
};

} // namespace quarn::test
