#include "platform/processes.h"
#include "support/recorded_arguments.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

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
    QString engine() const { return m_dir.filePath("quarn.exe"); }

    Processes& processes = localProcesses();

private:
    QTemporaryDir m_dir;
};

// Windows hands a program one command line that the program splits itself: blanks,
// quotes, empty arguments and backslashes before a quote or at the end must come through.
TEST_F(WindowsProcesses, StartsMinimizedWithEveryArgumentWholeInTheWorkingFolder)
{
    const QString work = folder() + "/work folder";
    ASSERT_TRUE(QDir().mkdir(work));
    const QStringList arguments { "-iwad", "doom2.wad", "two words", "", "it's \"quoted\"", "ünïcode",
        "C:\\WADS WITH BLANKS\\", "C:\\WADS\\", "a\\\\\"b", "tab\there", "%PATH%", "x & y | z" };

    const StartResult result = processes.startDetached(engine(), arguments, work);

    ASSERT_TRUE(result.started) << result.error.toStdString();
    ASSERT_TRUE(waitForFile(folder() + "/args.txt"));
    EXPECT_EQ(recordedArguments(folder()), arguments);
    EXPECT_EQ(QDir::fromNativeSeparators(QString::fromUtf8(contentOf(folder() + "/cwd.txt"))).toLower(),
        QDir(work).absolutePath().toLower());
    EXPECT_EQ(contentOf(folder() + "/show.txt"), "2"); // SW_SHOWMINIMIZED
}

TEST_F(WindowsProcesses, AFailedStartSaysWhy)
{
    const QString notAProgram = folder() + "/plain.exe";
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
        { folder() + "/missing.exe", folder() },
        { notAProgram, folder() },
        { engine(), folder() + "/no such folder" },
    };
    for (const Case& c : cases) {
        const StartResult result = processes.startDetached(c.program, { "-iwad" }, c.workingFolder);
        EXPECT_FALSE(result.started) << c.program.toStdString();
        EXPECT_FALSE(result.error.isEmpty()) << c.program.toStdString();
    }
    QThread::msleep(500);
    EXPECT_FALSE(QFile::exists(folder() + "/args.txt"));
}

} // namespace
} // namespace quarn::platform
