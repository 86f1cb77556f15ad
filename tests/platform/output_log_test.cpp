/*
 * Checks how beginOutputFile prepares a program's output file: it creates the folder, writes the
 * header, moves earlier files on to numbered names and trims long ones. Each test works on a path
 * inside its own temporary folder, calls beginOutputFile once per simulated start, appends bytes
 * as the started program would, then reads the files back.
 */
#include "platform/processes/output_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quarn::platform {
namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    // The marker tells a file that can't be opened from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(absent)");
}

void append(const QString& path, const QByteArray& bytes)
{
    // A failed assertion here leaves only this helper; the calling test runs on.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(bytes);
}

class OutputLog : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // Neither folder level exists after SetUp, so the first start has to make both.
    QString log() const { return m_dir.path() + u"/state/quarn-launcher/engine.log"_s; }

private:
    QTemporaryDir m_dir;
};

TEST_F(OutputLog, AStartMakesItsFolderAndBeginsWithItsHeader)
{
    ASSERT_TRUE(beginOutputFile(log(), "started: quarn.exe -iwad doom2.wad\n"));
    EXPECT_EQ(contents(log()), "started: quarn.exe -iwad doom2.wad\n");
#ifndef Q_OS_WIN
    EXPECT_EQ(QFile::permissions(log()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
#endif
}

// Each start gets a fresh file; the four before it are kept, the latest as engine.log.1.
TEST_F(OutputLog, KeepsTheFourStartsBeforeTheLatest)
{
    // Seven starts overflow the four kept places: 7 is current, 6 to 3 are kept, 1 and 2 are gone.
    for (int start = 1; start <= 7; ++start) {
        ASSERT_TRUE(beginOutputFile(log(), QByteArray("start ") + QByteArray::number(start) + '\n'));
        append(log(), "output of " + QByteArray::number(start) + '\n');
    }
    EXPECT_EQ(contents(log()), "start 7\noutput of 7\n");
    EXPECT_EQ(contents(log() + u".1"_s), "start 6\noutput of 6\n");
    EXPECT_EQ(contents(log() + u".2"_s), "start 5\noutput of 5\n");
    EXPECT_EQ(contents(log() + u".3"_s), "start 4\noutput of 4\n");
    EXPECT_EQ(contents(log() + u".4"_s), "start 3\noutput of 3\n");
    EXPECT_FALSE(QFile::exists(log() + u".5"_s));
}

// A long output is cut to its last whole lines once it moves on from engine.log.1, whose
// program may still be writing to it.
TEST_F(OutputLog, CutsALongEarlierOutputToItsLastMebibyte)
{
    ASSERT_TRUE(beginOutputFile(log(), "long start\n"));
    const QByteArray line(99, 'x');
    QByteArray many;
    for (int i = 0; i < 30000; ++i)
        many += line + '\n'; // 3,000,000 bytes
    append(log(), many + "the last line\n");
    ASSERT_TRUE(beginOutputFile(log(), "next\n"));
    EXPECT_GT(QFile(log() + u".1"_s).size(), 3000000); // still whole
    ASSERT_TRUE(beginOutputFile(log(), "after\n"));

    const QByteArray cut = contents(log() + u".2"_s);
    // The notice line takes 43 bytes, within the 64 allowed; dropping a partial line costs less
    // than one 100-byte line.
    EXPECT_LE(cut.size(), kKeptOutputBytes + 64);
    EXPECT_GT(cut.size(), kKeptOutputBytes - 200);
    EXPECT_TRUE(cut.startsWith(QByteArray("[... the start of this output was cut ...]\n" + line + "\n")));
    EXPECT_TRUE(cut.endsWith(QByteArray(line + "\nthe last line\n")));
}

TEST_F(OutputLog, AFolderThatCannotBeMadeGivesNoFile)
{
    // Makes only the parent, "state", leaving the name "quarn-launcher" free for the blocking
    // file.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(log()).path().section(u'/', 0, -2)));
    {
        QFile blocker(QFileInfo(log()).path());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder belongs
    }
    EXPECT_FALSE(beginOutputFile(log(), "start\n"));
    EXPECT_FALSE(beginOutputFile(QString(), "start\n"));
}

} // namespace
} // namespace quarn::platform
