#include "platform/processes.h"
#include "support/recorded_arguments.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace quarn::platform {
namespace {

using quarn::test::contentOf;
using quarn::test::recordedArguments;

// A program that writes its working folder, its process id and then each argument to
// files beside itself, renaming the last one into place so that a reader never sees it
// half written.
constexpr auto kRecorder = R"(#!/bin/sh
here=${0%/*}
pwd -P > "$here/cwd.txt"
echo $$ > "$here/pid.txt"
printf '%s\0' "$@" > "$here/args.tmp"
mv "$here/args.tmp" "$here/args.txt"
)";

void writeProgram(const QString& path, const QByteArray& text, QFile::Permissions permissions)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    ASSERT_TRUE(file.setPermissions(permissions));
}

constexpr QFile::Permissions kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Waits a bounded time for a file the started program writes.
bool waitForFile(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(path)) {
        if (clock.elapsed() > 10000)
            return false;
        QThread::msleep(10);
    }
    return true;
}

// Whether pid is a child of this process that nobody has reaped (or is still running).
bool isOurChild(qint64 pid)
{
    const QByteArray stat = contentOf(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.isEmpty())
        return false;
    // "pid (name) state ppid ...": the name may hold blanks, so read after its ')'.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 && fields[1].toLongLong() == getpid();
}

class LocalProcesses : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString folder() const { return m_dir.path(); }

    Processes& processes = localProcesses();

private:
    QTemporaryDir m_dir;
};

TEST_F(LocalProcesses, StartsTheProgramWithItsArgumentsInTheWorkingFolder)
{
    const QString program = folder() + u"/engine"_s;
    writeProgram(program, kRecorder, kExecutable);
    const QString work = folder() + u"/work folder"_s;
    ASSERT_TRUE(QDir().mkdir(work));
    const QStringList arguments { u"-iwad"_s, u"doom2.wad"_s, u"two words"_s, u""_s, u"it's \"quoted\""_s,
        u"ünïcode"_s };

    const StartResult result = processes.startDetached(program, arguments, work);

    ASSERT_TRUE(result.started) << result.error.toStdString();
    EXPECT_TRUE(result.error.isEmpty());
    ASSERT_TRUE(waitForFile(folder() + u"/args.txt"_s));
    EXPECT_EQ(recordedArguments(folder()), arguments);
    EXPECT_EQ(contentOf(folder() + u"/cwd.txt"_s).trimmed(), QFile::encodeName(QDir(work).canonicalPath()));
}

TEST_F(LocalProcesses, LeavesNoChildBehind)
{
    const QString program = folder() + u"/engine"_s;
    writeProgram(program, kRecorder, kExecutable);
    ASSERT_TRUE(processes.startDetached(program, {}, folder()).started);
    ASSERT_TRUE(waitForFile(folder() + u"/args.txt"_s));
    const qint64 pid = contentOf(folder() + u"/pid.txt"_s).trimmed().toLongLong();
    ASSERT_GT(pid, 0);

    // The program has ended or is about to; a child of ours would stay as a zombie.
    QElapsedTimer clock;
    clock.start();
    while (isOurChild(pid) && clock.elapsed() < 10000)
        QThread::msleep(10);
    EXPECT_FALSE(isOurChild(pid));
}

TEST_F(LocalProcesses, AFailedStartSaysWhy)
{
    const QString notExecutable = folder() + u"/plain"_s;
    writeProgram(notExecutable, kRecorder, QFile::ReadOwner | QFile::WriteOwner);
    const QString wrongFormat = folder() + u"/garbage"_s;
    writeProgram(wrongFormat, QByteArray("\x7f\x45\x4c\x46 not really", 16), kExecutable);
    writeProgram(folder() + u"/engine"_s, kRecorder, kExecutable);

    struct Case {
        QString program;
        QString workingFolder;
    };
    const Case cases[] = {
        { folder() + u"/missing"_s, folder() },
        { notExecutable, folder() },
        { wrongFormat, folder() },
        { folder() + u"/engine"_s, folder() + u"/no such folder"_s },
    };
    for (const Case& c : cases) {
        const StartResult result = processes.startDetached(c.program, { u"-iwad"_s }, c.workingFolder);
        EXPECT_FALSE(result.started) << c.program.toStdString();
        EXPECT_FALSE(result.error.isEmpty()) << c.program.toStdString();
    }
    EXPECT_FALSE(QFile::exists(folder() + u"/args.txt"_s));
}

} // namespace
} // namespace quarn::platform
