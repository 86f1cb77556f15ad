// The store under a file-size limit (`ulimit -f`): a save past it is refused with the
// system's reason and the old store kept, and reading the store writes no file at all. Each
// case runs in a child process of its own, under its own limit: past the limit, the system
// kills a process that has not made such writes fail instead.

#include "platform/program/file_size_limit.h"
#include "settings/settings_store.h"
#include "store_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <functional>

using namespace Qt::StringLiterals;

namespace quarn::settings {
namespace {

#ifdef Q_OS_UNIX
using testing::folderEntries;
using testing::readBytes;
using testing::writeBytes;

// How a child that runs step under a limit of limit bytes ends: its exit status, or 128
// and the signal that ended it.
int statusUnderLimit(rlim_t limit, const std::function<bool()>& step)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const struct rlimit bytes {
            limit, limit
        };
        ::setrlimit(RLIMIT_FSIZE, &bytes);
        ::_exit(step() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// A store of about 5 KB.
QByteArray largeStore()
{
    QByteArray bytes = "[Startup]\nGame=2\nTXT6=150\n";
    for (int i = 0; i < 50; ++i)
        bytes += "KEY" + QByteArray::number(i) + '=' + QByteArray(100, 'x') + '\n';
    return bytes;
}

TEST(FileSizeLimit, ASavePastItIsRefusedWithTheReason)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(u"Velmarun.ini"_s);
    writeBytes(ini, largeStore());
    const int status = statusUnderLimit(0, [&ini] {
        platform::reportWritesPastTheFileSizeLimit();
        SettingsStore store(ini);
        const WriteResult written = store.write({ { u"Game"_s, u"3"_s } });
        return !written && written.reason == u"File too large"_s;
    });
    EXPECT_EQ(status, 0) << "128 and more: killed by that signal";
    EXPECT_EQ(readBytes(ini), largeStore());
    EXPECT_EQ(folderEntries(dir.path()), QStringList({ u"Velmarun.ini"_s }));
}

// Even without the launcher's own handling of the limit: a read that wrote a copy of the
// store anywhere would be killed.
TEST(FileSizeLimit, ReadingTheStoreWritesNoFile)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(u"Velmarun.ini"_s);
    writeBytes(ini, largeStore());
    const int status = statusUnderLimit(1024, [&ini] {
        const SettingsStore store(ini);
        return store.read(u"TXT6"_s, u"-"_s) == u"150"_s && store.read(u"GAME"_s, u"-"_s) == u"2"_s;
    });
    EXPECT_EQ(status, 0) << "128 and more: killed by that signal";
}
#endif

} // namespace
} // namespace quarn::settings
