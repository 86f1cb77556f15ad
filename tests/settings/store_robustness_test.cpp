// Saves that are cut short: a saver killed at random moments, and two savers on one store.
// After either the store must parse and hold one whole set of options, the old or the new.

#include "settings/save_settings.h"
#include "settings/settings_store.h"
#include "support/qt_print.h"
#include "tools/alternating_saves.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

namespace quarn::settings {
namespace {

const QString kSaver = QStringLiteral(QUARN_STORE_SAVE_LOOP);
const QString kStoreName = QStringLiteral("Velmarun.ini");

// What a store file holds: one of the two alternating sets (0 or 1), or a problem.
struct StoreContents {
    int set = -1;
    QString problem;
};

// Reads the store from a copy under a name this process has never used: Qt caches the INI
// files it has read and would not see a rewrite of the same size within a millisecond.
StoreContents inspectStore(const QString& iniFile, const QString& scratchFolder)
{
    static int copies = 0;
    QFile file(iniFile);
    if (!file.open(QIODevice::ReadOnly))
        return { -1, QStringLiteral("the store cannot be opened: ") + file.errorString() };
    const QByteArray bytes = file.readAll();
    const QString copy = scratchFolder + QStringLiteral("/check-%1.ini").arg(++copies);
    {
        QFile out(copy);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return { -1, QStringLiteral("cannot copy the store") };
    }
    struct Remove {
        QString path;
        ~Remove() { QFile::remove(path); }
    } removeCopy { copy };

    QStringList keys;
    {
        QSettings settings(copy, QSettings::IniFormat);
        if (settings.status() != QSettings::NoError)
            return { -1,
                QStringLiteral("QSettings status %1 for %2 bytes").arg(settings.status()).arg(bytes.size()) };
        keys = settings.allKeys();
    }

    const SettingsStore store(copy);
    QStringList differences[2];
    for (int set = 0; set < 2; ++set) {
        const QList<StoreEntry> entries = settingsEntries(alternatingSaveSet(set));
        QSet<QString> expectedKeys;
        for (const auto& [key, text] : entries) {
            expectedKeys.insert(QStringLiteral("Startup/") + key);
            const QString stored = store.read(key, QStringLiteral("<absent>"));
            if (stored != text)
                differences[set].append(key + QStringLiteral("=") + stored);
        }
        if (QSet<QString>(keys.cbegin(), keys.cend()) != expectedKeys)
            differences[set].append(QStringLiteral("keys: ") + keys.join(u' '));
        if (differences[set].isEmpty())
            return { set, {} };
    }
    return { -1,
        QStringLiteral("a mixture of both sets; unlike set 0: ") + differences[0].join(u' ')
            + QStringLiteral("; unlike set 1: ") + differences[1].join(u' ') };
}

// Files in the store's folder other than the store: what interrupted saves left there.
QStringList leftovers(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.removeAll(kStoreName);
    return names;
}

class InterruptedSaves : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifdef Q_OS_WIN
        // Readers and savers of one INI file share it only through the Unix store's lock
        // and renames; on Windows the user's store is the registry (registry_store tests).
        GTEST_SKIP() << "the INI store is the Unix store";
#endif
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("config")));
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("checks")));
        m_folder = m_root.filePath(QStringLiteral("config"));
        m_iniFile = m_folder + u'/' + kStoreName;
        m_scratch = m_root.filePath(QStringLiteral("checks"));
        // The store every saver starts from is whole.
        SettingsStore store(m_iniFile);
        ASSERT_TRUE(SaveAllSettings(alternatingSaveSet(0), store));
    }

    // Starts a saver and waits until its first save is on disk: whatever an earlier saver
    // left when it was killed, the next one can save.
    void startSaver(QProcess& saver, const QStringList& extra = {})
    {
        saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        saver.start(kSaver, QStringList { m_iniFile } + extra);
        ASSERT_TRUE(saver.waitForStarted(10000)) << saver.errorString().toStdString();
        while (!saver.canReadLine())
            ASSERT_TRUE(saver.waitForReadyRead(30000)) << "the saver never reported its first save";
        // Trimmed: a Windows saver ends its lines with CR LF.
        ASSERT_EQ(saver.readLine().trimmed(), "ready") << "its first save was refused";
    }

    QTemporaryDir m_root;
    QString m_folder;
    QString m_iniFile;
    QString m_scratch;
};

TEST_F(InterruptedSaves, KillAtRandomMomentsLeavesTheOldOrTheNewSet)
{
    // At least this many kills, and more (up to the limit) until the kills have landed
    // both before and inside a save, however fast or slow the machine saves.
    constexpr int kKills = 200;
    constexpr int kKillLimit = 2000;
    // A save here takes a few milliseconds, so kills within 0 to 5 ms of the saver's
    // first save land before, inside and after the following saves. Where a save takes
    // longer (a sanitizer build on a crowded machine), every hundred kills past the first
    // two hundred that have not yet seen all three outcomes double the range, up to a
    // second, so that the verdict does not hang on the machine's speed.
    constexpr int kFirstMaxDelayMicroseconds = 5000;
    constexpr int kLargestMaxDelayMicroseconds = 1000000;
    int maxDelayMicroseconds = kFirstMaxDelayMicroseconds;

    // The same delays on every run; where they land still depends on the machine.
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> delay;

    int held[2] = { 0, 0 };
    int killedInsideASave = 0;
    const auto enough = [&] { return held[0] > 0 && held[1] > 0 && killedInsideASave > 0; };
    QStringList previousLeftovers = leftovers(m_folder);
    for (int kill = 0; kill < kKillLimit && (kill < kKills || !enough()); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        QProcess saver;
        startSaver(saver);
        if (HasFatalFailure())
            return;
        if (kill >= kKills && kill % 100 == 0)
            maxDelayMicroseconds = std::min(2 * maxDelayMicroseconds, kLargestMaxDelayMicroseconds);
        using Range = std::uniform_int_distribution<int>::param_type;
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random, Range(0, maxDelayMicroseconds))));
        saver.kill();
        ASSERT_TRUE(saver.waitForFinished(10000));

        const StoreContents contents = inspectStore(m_iniFile, m_scratch);
        ASSERT_EQ(contents.problem, QString());
        ++held[contents.set];

        // An interrupted save may leave its temporary files, but the restarted saver's
        // first save clears those of the kill before: at most one name (a lock file, say)
        // is there from one kill to the next, or 200 kills leave hundreds of files in the
        // user's configuration folder.
        const QStringList left = leftovers(m_folder);
        ASSERT_FALSE(left.contains(kStoreName + QStringLiteral(".bad")))
            << "a whole store was taken for a bad one";
        QStringList stayed;
        for (const QString& name : left)
            if (previousLeftovers.contains(name))
                stayed.append(name);
        ASSERT_LE(stayed.size(), 1) << "left by an earlier kill: " << stayed.join(u' ').toStdString();
        if (left.size() > stayed.size())
            ++killedInsideASave;
        previousLeftovers = left;
    }
    // The kills landed at different moments: both sets came through, and some kills
    // caught a save halfway (it left a temporary file behind).
    EXPECT_GT(held[0], 0);
    EXPECT_GT(held[1], 0);
    EXPECT_GT(killedInsideASave, 0);

    // A save that runs to its end clears what the killed ones left.
    SettingsStore store(m_iniFile);
    ASSERT_TRUE(SaveAllSettings(alternatingSaveSet(1), store));
    EXPECT_EQ(inspectStore(m_iniFile, m_scratch).set, 1);
    EXPECT_LE(leftovers(m_folder).size(), 1) << leftovers(m_folder).join(u' ').toStdString();
}

TEST_F(InterruptedSaves, TwoSaversAtOnceLeaveOneWholeStore)
{
    // Both savers get every turn together, so that they contend for the store on each one
    // and neither waits longer than one save of the other, however loaded the machine; the
    // deadline bounds the test should they hang.
    constexpr int kTurns = 150;
    constexpr int kDeadlineMilliseconds = 120000;

    QProcess first;
    QProcess second;
    startSaver(first, { QStringLiteral("--turns") });
    startSaver(second, { QStringLiteral("--turns") });
    if (HasFatalFailure())
        return;

    QElapsedTimer clock;
    clock.start();
    int looks = 0;
    for (int turn = 0; turn < kTurns; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn + 1));
        first.write("go\n");
        second.write("go\n");
        // While both write, every look at the store finds one whole set.
        do {
            const StoreContents contents = inspectStore(m_iniFile, m_scratch);
            ASSERT_EQ(contents.problem, QString()) << "look " << looks;
            ++looks;
            ASSERT_EQ(first.state(), QProcess::Running);
            ASSERT_EQ(second.state(), QProcess::Running);
            ASSERT_LT(clock.elapsed(), kDeadlineMilliseconds) << "the savers did not finish in time";
            first.waitForReadyRead(1);
            second.waitForReadyRead(1);
        } while (!first.canReadLine() || !second.canReadLine());
        // Neither launcher is told that its save failed.
        ASSERT_EQ(first.readLine().trimmed(), "saved");
        ASSERT_EQ(second.readLine().trimmed(), "saved");
    }

    for (QProcess* saver : { &first, &second }) {
        saver->closeWriteChannel();
        ASSERT_TRUE(saver->waitForFinished(kDeadlineMilliseconds));
        EXPECT_EQ(saver->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(saver->exitCode(), 0);
    }
    const StoreContents contents = inspectStore(m_iniFile, m_scratch);
    EXPECT_EQ(contents.problem, QString());
    // Both ran to their end: nothing of theirs is left but perhaps one lock file.
    EXPECT_LE(leftovers(m_folder).size(), 1) << leftovers(m_folder).join(u' ').toStdString();
}

} // namespace
} // namespace quarn::settings
