#include "platform/processes.h"
#include "support/recorded_arguments.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quarn::platform {
namespace {

using quarn::test::contentOf;
using quarn::test::recordedArguments;

// The stand-in engine (tests/windows/test_engine.cpp) records, beside itself, its
// arguments as the C runtime split its command line, its working folder and the show
// state it was asked for.
const QString kEngine = QStringLiteral(QUARN_TEST_ENGINE);

bool waitForFile(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(path)) {
        if (clock.elapsed() > 60000) // Wine may take its time to start a program
            return false;
        QThread::msleep(20);
    }
    return true;
}

class WindowsProcesses : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QFile::copy(kEngine, engine()));
    }
    QString folder() const { return m_dir.path(); }
    QString engine() const { return m_dir.filePath(u"quarn.exe"_s); }

    Processes& processes = localProcesses();

private:
    QTemporaryDir m_dir;
};

// Windows hands a program one command line that the program splits itself: blanks,
// quotes, empty arguments and backslashes before a quote or at the end must come through.
TEST_F(WindowsProcesses, StartsMinimizedWithEveryArgumentWholeInTheWorkingFolder)
{
    const QString work = folder() + u"/work folder"_s;
    ASSERT_TRUE(QDir().mkdir(work));
    const QStringList arguments { u"-iwad"_s, u"doom2.wad"_s, u"two words"_s, QString(), u"it's \"quoted\""_s,
        u"ünïcode"_s, u"C:\\WADS WITH BLANKS\\"_s, u"C:\\WADS\\"_s, u"a\\\\\"b"_s, u"tab\there"_s,
        u"%PATH%"_s, u"x & y | z"_s };

    const StartResult result = processes.startDetached(engine(), arguments, work);

    ASSERT_TRUE(result.started) << result.error.toStdString();
    ASSERT_TRUE(waitForFile(folder() + u"/args.txt"_s));
    EXPECT_EQ(recordedArguments(folder()), arguments);
    EXPECT_EQ(QDir::fromNativeSeparators(QString::fromUtf8(contentOf(folder() + u"/cwd.txt"_s))).toLower(),
        QDir(work).absolutePath().toLower());
    EXPECT_EQ(contentOf(folder() + u"/show.txt"_s), "2"); // SW_SHOWMINIMIZED
}

TEST_F(WindowsProcesses, AFailedStartSaysWhy)
{
    const QString notAProgram = folder() + u"/plain.exe"_s;
    {
        QFile file(notAProgram);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a program");
    }
    struct Case {
        QString program;
        QString workingFolder;
    };
    const Case cases[] = {
        { folder() + u"/missing.exe"_s, folder() },
        { notAProgram, folder() },
        { engine(), folder() + u"/no such folder"_s },
    };
    for (const Case& c : cases) {
        const StartResult result = processes.startDetached(c.program, { u"-iwad"_s }, c.workingFolder);
        EXPECT_FALSE(result.started) << c.program.toStdString();
        EXPECT_FALSE(result.error.isEmpty()) << c.program.toStdString();
    }
    QThread::msleep(500);
    EXPECT_FALSE(QFile::exists(folder() + u"/args.txt"_s));
}

} // namespace
} // namespace quarn::platform
