// The lock that keeps two launchers from writing at once. Another program locking the
// configuration folder, which every program shares, does not concern the store; another
// launcher holding the store's own lock makes a save wait a few seconds, with the window
// still painting (its events still handled), and then fail without changing anything.

#include "bounded_call.h"
#include "settings/program_end.h"
#include "settings/settings_store.h"
#include "store_files.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace quarn::settings {
namespace {

using namespace std::chrono_literals;
using namespace quarn::settings::testing;

const QByteArray kStored = "[Startup]\nGame=2\nPWAD=1\n";

// Another process holding an exclusive flock on a file or folder until it is killed. One
// process holds it, not a child of it, so that killing it lets the lock go.
class LockHolder final {
public:
    explicit LockHolder(const QString& path)
    {
        const QString redirection = QFileInfo(path).isDir() ? QStringLiteral("9<") : QStringLiteral("9>>");
        m_process.start(QStringLiteral("sh"),
            { "-c", "exec " + redirection + "\"$0\" && flock -x 9 && echo locked && exec sleep 600", path });
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    ~LockHolder() { release(); }

    // true once the lock is held.
    bool holds()
    {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(30000))
                return false;
        return m_process.readLine() == "locked\n";
    }
    void release()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(30000);
    }

private:
    QProcess m_process;
};

class StoreLock : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("flock")).isEmpty())
            GTEST_SKIP() << "flock(1) from util-linux is not installed";
        ASSERT_TRUE(m_dir.isValid());
        writeBytes(m_ini, kStored);
    }

    QTemporaryDir m_dir;
    QString m_ini = m_dir.filePath("Velmarun.ini");
};

TEST_F(StoreLock, AnotherProgramLockingTheConfigurationFolderDoesNotHoldUpASave)
{
    LockHolder holder(m_dir.path());
    ASSERT_TRUE(holder.holds());

    bool saved = false;
    SettingsStore store(m_ini);
    EXPECT_TRUE(returnsInTime(
        [&] {
            saved = bool(store.write({ { "Game", "4" } }));
        },
        60s, [&] { holder.release(); }))
        << "the save waited for the folder's lock";
    EXPECT_TRUE(saved);
    EXPECT_EQ(storedSection(m_ini).value("Game"), "4");
}

// The window paints through the event loop, which keeps running while the save waits: a
// timer standing in for the window's repaints still fires.
TEST_F(StoreLock, AnotherLauncherHoldingItMakesTheSaveFailAfterAWhileWithEventsStillHandled)
{
    LockHolder holder(m_ini + ".lock");
    ASSERT_TRUE(holder.holds());

    int ticks = 0;
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, &repaint, [&ticks] { ++ticks; });
    repaint.start(50);

    SettingsStore store(m_ini);
    EXPECT_FALSE(store.write({ { "Game", "4" } }));
    EXPECT_GT(ticks, 0) << "no event was handled while the save waited";
    EXPECT_EQ(readBytes(m_ini), kStored);

    OptionValues values = OptionValues::initial();
    values[Option::Pwad].number = 0;
    EXPECT_FALSE(writeTerminationKey(values, store));
    EXPECT_EQ(readBytes(m_ini), kStored);

    // Once the other launcher is done, the next save goes through and leaves no lock file.
    holder.release();
    EXPECT_TRUE(store.write({ { "Game", "4" } }));
    EXPECT_EQ(storedSection(m_ini).value("Game"), "4");
    EXPECT_EQ(folderEntries(m_dir.path()), QStringList({ "Velmarun.ini" }));
}

} // namespace
} // namespace quarn::settings
