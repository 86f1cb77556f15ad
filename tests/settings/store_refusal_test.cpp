// Writes the store must refuse, made real: every one leaves the previous store
// byte-identical and no temporary file behind.

#include "settings/settings_store.h"
#include "store_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif
#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

#endif

using namespace Qt::StringLiterals;

namespace {

using quarn::settings::SettingsStore;
using quarn::settings::StoreEntry;
using namespace quarn::settings::testing;

const QList<StoreEntry> kOldEntries = { { u"Game"_s, u"2"_s }, { u"PWADPATH"_s, u"/wads"_s } };

// About 10 KB: more than the small disks and file sizes below can take, yet less than
// the 16 KB Qt gathers before it writes, so that the failure comes at Qt's last flush,
// the one Qt 6.4 does not report.
// About 15 KB: more than the free pages of every full disk below.
QList<StoreEntry> bigWrite()
{
    QList<StoreEntry> entries;
    for (int i = 0; i < 52; ++i)
        entries.append({ QStringLiteral("KEY%1").arg(i), QString(290, u'x') });
    return entries;
}

TEST(RefusedWrite, WhenTheStoresFolderIsARegularFile)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(u"config"_s);
    writeBytes(blocker, "not a folder\n");
    SettingsStore store(dir.filePath(u"config/Velmarun.ini"_s));

    EXPECT_FALSE(store.write(kOldEntries));
    EXPECT_EQ(readBytes(blocker), "not a folder\n");
    EXPECT_EQ(folderEntries(dir.path()), QStringList({ u"config"_s }));
}

TEST(RefusedWrite, WhenNoTemporaryFileCanBeCreatedBesideTheStore)
{
    // A name of 250 characters leaves no room for a temporary name beside it (255 at most).
    QTemporaryDir dir;
    const QString file = dir.filePath(QString(246, u'V') + u".ini"_s);
    const QByteArray old = "[Startup]\nGame=2\n";
    writeBytes(file, old);
    SettingsStore store(file);

    EXPECT_FALSE(store.write({ { u"Game"_s, u"5"_s } }));
    EXPECT_EQ(readBytes(file), old);
    EXPECT_EQ(store.read(u"GAME"_s, u"-"_s), u"2"_s);
    EXPECT_EQ(folderEntries(dir.path()).size(), 1);
}

#ifdef Q_OS_UNIX
// Lets no file of this process grow beyond a limit: writes past it fail as on a full disk.
class FileSizeLimit final {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a killed process
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }

private:
    rlimit m_saved {};
    void (*m_savedHandler)(int) = nullptr;
};

TEST(RefusedWrite, WhenTheNewStoreCanBeWrittenOnlyInPart)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"Velmarun.ini"_s);
    SettingsStore store(file);
    ASSERT_TRUE(store.write(kOldEntries));
    const QByteArray old = readBytes(file);
    {
        const FileSizeLimit limit(4096);
        EXPECT_FALSE(store.write(bigWrite()));
    }
    EXPECT_EQ(readBytes(file), old);
    EXPECT_EQ(store.read(u"GAME"_s, u"-"_s), u"2"_s);
    EXPECT_EQ(folderEntries(dir.path()), QStringList({ u"Velmarun.ini"_s }));
}
#endif

// The store on a tiny disk that is full but for the given number of 4 KB pages.
class FullDiskTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
#ifndef Q_OS_LINUX
        GTEST_SKIP() << "a tiny tmpfs is mounted for this test only on Linux";
#else
        ASSERT_TRUE(QDir().mkpath(m_disk));
        if (::mount("tmpfs", QFile::encodeName(m_disk).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16k")
            != 0)
            GTEST_SKIP() << "mounting a tmpfs is not permitted here: " << std::strerror(errno);
        m_mounted = true;
#endif
    }

    void TearDown() override
    {
#ifdef Q_OS_LINUX
        if (m_mounted && ::umount(QFile::encodeName(m_disk).constData()) != 0)
            ::umount2(QFile::encodeName(m_disk).constData(), MNT_DETACH);
#endif
    }

    void fillLeaving(int pages)
    {
        QFile filler(m_disk + u"/filler"_s);
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) { }
        ASSERT_TRUE(filler.resize(std::max<qint64>(0, filler.size() - qint64(pages) * page.size())));
    }

    QTemporaryDir m_dir;
    QString m_disk = m_dir.filePath(u"disk"_s);
    bool m_mounted = false;
};

TEST_P(FullDiskTest, LeavesTheOldStoreAsItWas)
{
    const QString file = m_disk + u"/Velmarun.ini"_s;
    SettingsStore store(file);
    ASSERT_TRUE(store.write(kOldEntries));
    const QByteArray old = readBytes(file);
    fillLeaving(GetParam());

    EXPECT_FALSE(store.write(bigWrite()));
    EXPECT_EQ(readBytes(file), old);
    EXPECT_EQ(SettingsStore(file).read(u"PWADPATH"_s, u"-"_s), u"/wads"_s);
    EXPECT_EQ(folderEntries(m_disk), QStringList({ u"Velmarun.ini"_s, u"filler"_s }));
}

INSTANTIATE_TEST_SUITE_P(FreePages, FullDiskTest, ::testing::Values(0, 1, 2, 3));

} // namespace
