#include "platform/processes.h"
#include "support/recorded_arguments.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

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
    const QString program = folder() + "/engine";
    writeProgram(program, kRecorder, kExecutable);
    const QString work = folder() + "/work folder";
    ASSERT_TRUE(QDir().mkdir(work));
    const QStringList arguments { "-iwad", "doom2.wad", "two words", "", "it's \"quoted\"", "ünïcode" };

    const StartResult result = processes.startDetached(program, arguments, work);

    ASSERT_TRUE(result.started) << result.error.toStdString();
    EXPECT_TRUE(result.error.isEmpty());
    ASSERT_TRUE(waitForFile(folder() + "/args.txt"));
    EXPECT_EQ(recordedArguments(folder()), arguments);
    EXPECT_EQ(contentOf(folder() + "/cwd.txt").trimmed(), QFile::encodeName(QDir(work).canonicalPath()));
}

TEST_F(LocalProcesses, LeavesNoChildBehind)
{
    const QString program = folder() + "/engine";
    writeProgram(program, kRecorder, kExecutable);
    ASSERT_TRUE(processes.startDetached(program, {}, folder()).started);
    ASSERT_TRUE(waitForFile(folder() + "/args.txt"));
    const qint64 pid = contentOf(folder() + "/pid.txt").trimmed().toLongLong();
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
    const QString notExecutable = folder() + "/plain";
    writeProgram(notExecutable, kRecorder, QFile::ReadOwner | QFile::WriteOwner);
    const QString wrongFormat = folder() + "/garbage";
    writeProgram(wrongFormat, QByteArray("\x7f\x45\x4c\x46 not really", 16), kExecutable);
    writeProgram(folder() + "/engine", kRecorder, kExecutable);

    struct Case {
        QString program;
        QString workingFolder;
    };
    const Case cases[] = {
        { folder() + "/missing", folder() },
        { notExecutable, folder() },
        { wrongFormat, folder() },
        { folder() + "/engine", folder() + "/no such folder" },
    };
    for (const Case& c : cases) {
        const StartResult result = processes.startDetached(c.program, { "-iwad" }, c.workingFolder);
        EXPECT_FALSE(result.started) << c.program.toStdString();
        EXPECT_FALSE(result.error.isEmpty()) << c.program.toStdString();
    }
    EXPECT_FALSE(QFile::exists(folder() + "/args.txt"));
}

} // namespace
} // namespace quarn::platform
