// Reading the store needs no space anywhere else: with the temporary folder full, the
// startup still restores what the store holds, and closing the window through its frame
// writes back the PWAD switch the store held instead of the default. A store that cannot
// be read at all is never overwritten by that close; Save Settings still replaces it.

#include "settings/program_end.h"
#include "settings/save_settings.h"
#include "settings/settings_store.h"
#include "settings/startup.h"
#include "store_files.h"
#include "support/fake_files.h"
#include "support/fake_option_controls.h"
#include "support/fake_store_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

#endif

using namespace Qt::StringLiterals;

namespace quarn::settings {
namespace {

using namespace quarn::settings::testing;

const QByteArray kStored = "[Startup]\nPWAD=1\nGame=3\nTXT1=800\n";

// TMPDIR points at the given folder while the object lives.
class TemporaryFolderSetTo final {
public:
    explicit TemporaryFolderSetTo(const QString& folder)
        : m_wasSet(qEnvironmentVariableIsSet("TMPDIR"))
        , m_saved(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    TemporaryFolderSetTo(const TemporaryFolderSetTo&) = delete;
    TemporaryFolderSetTo& operator=(const TemporaryFolderSetTo&) = delete;
    ~TemporaryFolderSetTo()
    {
        if (m_wasSet)
            qputenv("TMPDIR", m_saved);
        else
            qunsetenv("TMPDIR");
    }

private:
    bool m_wasSet;
    QByteArray m_saved;
};

class StoreWithoutTemporarySpace : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_temporary = m_dir.filePath(u"tmp"_s);
        makeFullDisk();
    }

    void TearDown() override
    {
#ifdef Q_OS_LINUX
        if (m_mounted)
            ::umount2(QFile::encodeName(m_temporary).constData(), MNT_DETACH);
#endif
    }

    // A tiny tmpfs, filled to its last byte.
    void makeFullDisk()
    {
#ifndef Q_OS_LINUX
        GTEST_SKIP() << "a tiny tmpfs is mounted for this test only on Linux";
#else
        ASSERT_TRUE(QDir().mkpath(m_temporary));
        if (::mount("tmpfs", QFile::encodeName(m_temporary).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                "size=16k")
            != 0)
            GTEST_SKIP() << "mounting a tmpfs is not permitted here: " << std::strerror(errno);
        m_mounted = true;
        QFile filler(m_temporary + u"/filler"_s);
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) { }
        while (filler.write("f", 1) == 1) { }
#endif
    }

    QTemporaryDir m_dir;
    QString m_temporary;
    bool m_mounted = false;
};

TEST_F(StoreWithoutTemporarySpace, IsStillReadAndTheFrameCloseKeepsItsPwad)
{
    const QString ini = m_dir.filePath(u"Velmarun.ini"_s);
    writeBytes(ini, kStored);
    {
        const TemporaryFolderSetTo temporary(m_temporary);
        SettingsStore store(ini);
        test::FakeOptionControls window;
        test::FakeFiles files;
        runStartup(window, StoredSettings::read(store), files);
        const OptionValues values = window.values();
        EXPECT_EQ(values.number(Option::Pwad), 1);
        EXPECT_EQ(values.text(Option::Txt1), u"800"_s);
        writeTerminationKey(values, store);
    }
    // Looked at with the temporary folder back, which the look needs.
    EXPECT_EQ(storedSection(ini).value(u"PWAD"_s), u"1"_s);
    EXPECT_EQ(storedSection(ini).value(u"TXT1"_s), u"800"_s);
}

// At the startup, at the frame close, or at both.
struct UnreadableMoment {
    const char* name;
    bool atStartup;
    bool atClose;
};

class UnreadableStoreTest : public ::testing::TestWithParam<UnreadableMoment> { };

void PrintTo(const UnreadableMoment& moment, std::ostream* out) { *out << moment.name; }

TEST_P(UnreadableStoreTest, IsLeftAloneByTheFrameCloseAndReplacedBySaveSettings)
{
    const UnreadableMoment& moment = GetParam();
    QTemporaryDir dir;
    const QString ini = dir.filePath(u"Velmarun.ini"_s);
    writeBytes(ini, kStored);
    test::FakeStoreFiles storeFiles;
    SettingsStore store(ini, storeFiles);

    storeFiles.setUnreadable(moment.atStartup);
    test::FakeOptionControls window;
    test::FakeFiles files;
    runStartup(window, StoredSettings::read(store), files);
    const OptionValues values = window.values();
    EXPECT_EQ(values.number(Option::Pwad), moment.atStartup ? 0 : 1);

    storeFiles.setUnreadable(moment.atClose);
    EXPECT_FALSE(writeTerminationKey(values, store));
    EXPECT_EQ(readBytes(ini), kStored);
    EXPECT_EQ(folderEntries(dir.path()), QStringList({ u"Velmarun.ini"_s }));

    // Save Settings writes every option; a store it cannot read is kept beside as .bad.
    ASSERT_TRUE(SaveAllSettings(values, store));
    storeFiles.setUnreadable(false);
    EXPECT_EQ(SettingsStore(ini).read(u"PWAD"_s, u"-"_s), moment.atStartup ? u"0"_s : u"1"_s);
    EXPECT_EQ(SettingsStore(ini).read(u"TXT6"_s, u"-"_s), u"100"_s);
    if (moment.atClose) {
        EXPECT_EQ(readBytes(SettingsStore::badCopyOf(ini)), kStored);
    }
}

INSTANTIATE_TEST_SUITE_P(Store, UnreadableStoreTest,
    ::testing::Values(UnreadableMoment { "AtStartup", true, false },
        UnreadableMoment { "AtTheClose", false, true }, UnreadableMoment { "AtBoth", true, true }),
    [](const ::testing::TestParamInfo<UnreadableMoment>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarn::settings
