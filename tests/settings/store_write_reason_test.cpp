// A refused save says why, in the system's words, and leaves the store as it was: from the
// file access when it refuses with a reason, and from a real, full file system.

#include "settings/save_settings.h"
#include "settings/settings_store.h"
#include "store_files.h"
#include "support/fake_platform.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#endif

namespace quarn::settings {
namespace {

using namespace quarn::settings::testing;

// The tests compare the file with these exact bytes after the refused save, so even a rewrite that
// kept the settings but changed the text would fail.
const QByteArray kStored = "[Startup]\nGame=3\nTXT1=800\n";

// With and without a store to replace.
struct StoreThere {
    const char* name;
    bool there;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const StoreThere& row, std::ostream* out) { *out << row.name; }

const auto kStoreThere
    = ::testing::Values(StoreThere { "StoreThere", true }, StoreThere { "NoStoreYet", false });
// Becomes the last part of the test's name, as in ".../StoreThere", so the row names must differ
// and hold no spaces or punctuation.
const auto kRowName
    = [](const ::testing::TestParamInfo<StoreThere>& info) { return std::string(info.param.name); };

class RefusedWithAReason : public ::testing::TestWithParam<StoreThere> {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString iniFile() const { return m_dir.filePath("Velmarun.ini"); }

    QTemporaryDir m_dir;
};

TEST_P(RefusedWithAReason, TheSaveGivesTheReasonAndKeepsTheStore)
{
    if (GetParam().there)
        writeBytes(iniFile(), kStored);
    test::FakeStoreFiles files;
    // The fake is declared before the store that is given it and so outlives it.
    files.refuseWritesWith("Disk quota exceeded");
    SettingsStore store(iniFile(), files);

    const WriteResult result = SaveAllSettings(OptionValues {}, store);

    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason, "Disk quota exceeded");
    // A missing file is expected to read as no bytes, so only the exists check below tells a store
    // that was never made from an empty one left behind.
    EXPECT_EQ(readBytes(iniFile()), GetParam().there ? kStored : QByteArray());
    EXPECT_EQ(QFile::exists(iniFile()), GetParam().there);
    // A temporary file left beside the store would show up here as an extra entry.
    EXPECT_EQ(
        folderEntries(m_dir.path()), GetParam().there ? QStringList { "Velmarun.ini" } : QStringList {});
}

INSTANTIATE_TEST_SUITE_P(Store, RefusedWithAReason, kStoreThere, kRowName);

// The configuration folder on a tiny tmpfs, filled to its last byte.
class StoreOnAFullDisk : public RefusedWithAReason {
protected:
    void SetUp() override
    {
        RefusedWithAReason::SetUp();
#ifndef Q_OS_LINUX
        GTEST_SKIP() << "a tiny tmpfs is mounted for this test only on Linux";
#else
        m_folder = m_dir.filePath("config");
        ASSERT_TRUE(QDir().mkpath(m_folder));
        // Mounting needs privileges that a test run often lacks, so a refusal skips the test
        // instead of failing it. With 4096-byte pages, 16k is four pages, which fill() uses up in
        // a few writes.
        if (::mount(
                "tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16k")
            != 0)
            GTEST_SKIP() << "mounting a tmpfs is not permitted here: " << std::strerror(errno);
        // Set only after the mount succeeded: TearDown also runs after a skip in SetUp and must
        // not unmount a plain folder.
        m_mounted = true;
#endif
    }

    void TearDown() override
    {
#ifdef Q_OS_LINUX
        // Detaching succeeds even if a file in the mount is still open. It has to happen before
        // m_dir is destroyed, which cannot remove a folder that is a mount point.
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
#endif
    }

    QString storeFile() const { return m_folder + "/Velmarun.ini"; }

    void fill()
    {
        QFile filler(m_folder + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'f');
        // Unbuffered, so each result comes from the file system. The first page that does not fit
        // whole ends this loop, and single bytes then take what room is left.
        while (filler.write(page) == page.size()) { }
        while (filler.write("f", 1) == 1) { }
    }

    QString m_folder;
    bool m_mounted = false;
};

TEST_P(StoreOnAFullDisk, TheSaveSaysTheDiskIsFullAndKeepsTheStore)
{
    if (GetParam().there)
        writeBytes(storeFile(), kStored);
    // Comes after the store is written, since afterwards there is no room for it.
    fill();
    SettingsStore store(storeFile());

    const WriteResult result = SaveAllSettings(OptionValues {}, store);

    EXPECT_FALSE(result);
    // The Linux text for ENOSPC, untranslated.
    EXPECT_EQ(result.reason, "No space left on device");
    EXPECT_EQ(readBytes(storeFile()), GetParam().there ? kStored : QByteArray());
    const QStringList left
        = GetParam().there ? QStringList { "Velmarun.ini", "filler" } : QStringList { "filler" };
    EXPECT_EQ(folderEntries(m_folder), left);
}

INSTANTIATE_TEST_SUITE_P(Store, StoreOnAFullDisk, kStoreThere, kRowName);

} // namespace
} // namespace quarn::settings
