#include "platform/processes/processes.h"
#include "support/current_folder_guard.h"
#include "support/long_folder_windows.h"
#include "support/stand_in_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <qt_windows.h>

#include <optional>
#include <string>

using namespace Qt::StringLiterals;

namespace quarn::platform {
namespace {

using quarn::test::contentOf;
using quarn::test::CurrentFolderGuard;
using quarn::test::folderOfLength;
using quarn::test::recordedArguments;
using quarn::test::standInEngine;
using quarn::test::systemMessage;
using quarn::test::waitForRecord;

// The stand-in engine records, beside itself, its arguments as the C runtime split its
// command line, the command line itself, its working folder, the show state it was asked
// for and whether it holds a probed handle.

class WindowsProcesses : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QFile::copy(standInEngine(), engine()));
    }
    QString folder() const { return m_dir.path(); }
    QString engine() const { return m_dir.filePath(u"quarn.exe"_s); }
    QString commandLineSeen() const { return QString::fromUtf8(contentOf(folder() + u"/commandline.txt"_s)); }

    Processes& processes = localProcesses();

private:
    QTemporaryDir m_dir;
};

struct CommandLineRow {
    const char* name;
    const char* commandLine; // UTF-8
    QStringList arguments;   // as the engine's C runtime splits it, after its name
};

void PrintTo(const CommandLineRow& row, std::ostream* out) { *out << row.name; }

class WindowsCommandLines : public WindowsProcesses, public ::testing::WithParamInterface<CommandLineRow> { };

// The program gets the one text exactly, double blanks, trailing blank, quotes and all, and
// splits it itself; it runs minimized in the working folder.
TEST_P(WindowsCommandLines, TheProgramGetsTheTextExactlyMinimizedInTheWorkingFolder)
{
    const CommandLineRow& row = GetParam();
    const QString work = folder() + u"/work folder"_s;
    ASSERT_TRUE(QDir().mkdir(work));

    const StartResult result = processes.startDetached({ .program = engine(),
        .arguments = { u"the list is the other system's"_s },
        .commandLine = QString::fromUtf8(row.commandLine),
        .workingFolder = work });

    ASSERT_TRUE(result.started) << result.error.toStdString();
    ASSERT_TRUE(waitForRecord(folder()));
    EXPECT_EQ(commandLineSeen(), QString::fromUtf8(row.commandLine));
    EXPECT_EQ(recordedArguments(folder()), row.arguments);
    EXPECT_EQ(QDir::fromNativeSeparators(QString::fromUtf8(contentOf(folder() + u"/cwd.txt"_s))).toLower(),
        QDir(work).absolutePath().toLower());
    EXPECT_EQ(contentOf(folder() + u"/show.txt"_s), "2"); // SW_SHOWMINIMIZED
}

INSTANTIATE_TEST_SUITE_P(Texts, WindowsCommandLines,
    ::testing::Values(
        CommandLineRow { "WorkedExample",
            "quarn.exe -iwad doom2.wad  -fastmonsters  -width  640  -height  480  -bpp  8  -warp  07  "
            "-skill  4 ",
            { u"-iwad"_s, u"doom2.wad"_s, u"-fastmonsters"_s, u"-width"_s, u"640"_s, u"-height"_s, u"480"_s,
                u"-bpp"_s, u"8"_s, u"-warp"_s, u"07"_s, u"-skill"_s, u"4"_s } },
        CommandLineRow { "QuotedPathWithBlanksAndLettersBeyondAscii",
            "quarn.exe -iwad doom2.wad -file \"C:\\Spiele\\Wads f\xc3\xbcr mich\\K\xc3\xa4rte eins.wad\" "
            "-deh "
            "C:\\P\\fix.deh  -warp  07 ",
            { u"-iwad"_s, u"doom2.wad"_s, u"-file"_s,
                QString::fromUtf8("C:\\Spiele\\Wads f\xc3\xbcr mich\\K\xc3\xa4rte eins.wad"), u"-deh"_s,
                u"C:\\P\\fix.deh"_s, u"-warp"_s, u"07"_s } },
        CommandLineRow { "QuotedValueEndingInABackslash", "quarn.exe -file \"C:\\wads dir\\\\\" -nosfx ",
            { u"-file"_s, u"C:\\wads dir\\"_s, u"-nosfx"_s } },
        CommandLineRow { "NothingAfterTheName", "quarn.exe", {} }),
    [](const ::testing::TestParamInfo<CommandLineRow>& info) { return std::string(info.param.name); });

// The launcher's inheritable handles stay its own: the program gets its standard handles
// only. The first start, with inheritance on, shows that the stand-in engine sees such a
// handle when it is handed on.
TEST_F(WindowsProcesses, TheProgramInheritsNoOtherHandleOfTheLaunchers)
{
    SECURITY_ATTRIBUTES inheritable { sizeof inheritable, nullptr, TRUE };
    const HANDLE event = CreateEventW(&inheritable, TRUE, TRUE, nullptr);
    ASSERT_NE(event, nullptr);
    ASSERT_TRUE(qputenv("QUARN_PROBE_HANDLE", QByteArray::number(quintptr(event))));

    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    std::wstring line = L"quarn.exe";
    const std::wstring program = QDir::toNativeSeparators(engine()).toStdWString();
    ASSERT_TRUE(CreateProcessW(
        program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_TRUE(waitForRecord(folder()));
    EXPECT_EQ(contentOf(folder() + u"/handle.txt"_s), "inherited");
    ASSERT_TRUE(QFile::remove(folder() + u"/args.txt"_s));

    const StartResult result
        = processes.startDetached({ .program = engine(), .commandLine = u"quarn.exe"_s });
    ASSERT_TRUE(result.started) << result.error.toStdString();
    ASSERT_TRUE(waitForRecord(folder()));
    EXPECT_EQ(contentOf(folder() + u"/handle.txt"_s), "absent");

    qunsetenv("QUARN_PROBE_HANDLE");
    CloseHandle(event);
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
        const StartResult result = processes.startDetached(
            { .program = c.program, .commandLine = u"quarn.exe -iwad"_s, .workingFolder = c.workingFolder });
        EXPECT_FALSE(result.started) << c.program.toStdString();
        EXPECT_FALSE(result.error.isEmpty()) << c.program.toStdString();
        // A complete sentence: no insert of the system's message is left unfilled.
        EXPECT_FALSE(result.error.contains(u"%1"_s)) << result.error.toStdString();
    }
    // A file that is no program: the system's message names it by its path.
    const StartResult notStarted = processes.startDetached(
        { .program = notAProgram, .commandLine = u"quarn.exe -iwad"_s, .workingFolder = folder() });
    EXPECT_TRUE(notStarted.error.contains(QDir::toNativeSeparators(notAProgram), Qt::CaseInsensitive))
        << notStarted.error.toStdString();
    QThread::msleep(500);
    EXPECT_FALSE(QFile::exists(folder() + u"/args.txt"_s));
}

// The engine started as the launcher starts it, from a game folder of each length: named
// relative to the current folder, which it inherits. Its full path is the folder's and 10
// more ("\quarn.exe"). Up to 259 characters the system starts it; beyond, the system says
// that it found no file or that the name is invalid, and a current folder beyond 258 is not
// handed to it at all: the reason given is the path's length, in the system's words, and
// the path: the program's, or beyond 258 the folder's.
TEST_F(WindowsProcesses, AGameFolderTooLongToStartFromIsTheReasonGiven)
{
    struct Case {
        qsizetype folderLength;
        bool starts;
    };
    const Case cases[] = { { 200, true }, { 249, true }, { 250, false }, { 258, false }, { 259, false },
        { 260, false }, { 282, false } };
    const QString tooLong = systemMessage(ERROR_FILENAME_EXCED_RANGE);
    ASSERT_FALSE(tooLong.isEmpty());
    ASSERT_NE(tooLong, systemMessage(ERROR_FILE_NOT_FOUND));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folderLength);
        const QString game
            = folderOfLength(folder() + u"/"_s + QString::number(c.folderLength), c.folderLength);
        ASSERT_EQ(QDir::toNativeSeparators(game).size(), c.folderLength);
        ASSERT_TRUE(QDir().mkpath(game));
        ASSERT_TRUE(QFile::copy(standInEngine(), game + u"/quarn.exe"_s));

        StartResult result;
        {
            CurrentFolderGuard inside(game);
            ASSERT_EQ(QDir::toNativeSeparators(QDir::currentPath()).size(), c.folderLength);
            result = processes.startDetached({ .program = u".\\quarn.exe"_s, .commandLine = u"quarn.exe"_s });
        }
        if (c.starts) {
            ASSERT_TRUE(result.started) << result.error.toStdString();
            ASSERT_TRUE(waitForRecord(game));
            EXPECT_EQ(
                QDir::fromNativeSeparators(QString::fromUtf8(contentOf(game + u"/cwd.txt"_s))).toLower(),
                game.toLower());
        } else {
            EXPECT_FALSE(result.started);
            const QString tooLongPath
                = QDir::toNativeSeparators(c.folderLength > 258 ? game : game + u"/quarn.exe"_s);
            EXPECT_EQ(result.error.toLower(), (tooLong + u'\n' + tooLongPath).toLower());
        }
    }
}

// A working folder given to the start is measured as the current folder is: up to 258
// characters the program runs in it, beyond it does not start (Wine would start it in its
// Windows folder instead).
TEST_F(WindowsProcesses, AWorkingFolderBeyondItsLimitIsTheReasonGiven)
{
    for (const qsizetype length : { 258, 259 }) {
        SCOPED_TRACE(length);
        const QString work = folderOfLength(folder() + u"/"_s + QString::number(length), length);
        ASSERT_EQ(QDir::toNativeSeparators(work).size(), length);
        ASSERT_TRUE(QDir().mkpath(work));
        const StartResult result = processes.startDetached(
            { .program = engine(), .commandLine = u"quarn.exe"_s, .workingFolder = work });
        if (length == 258) {
            ASSERT_TRUE(result.started) << result.error.toStdString();
            ASSERT_TRUE(waitForRecord(folder()));
            EXPECT_EQ(
                QDir::fromNativeSeparators(QString::fromUtf8(contentOf(folder() + u"/cwd.txt"_s))).toLower(),
                work.toLower());
        } else {
            EXPECT_FALSE(result.started);
            EXPECT_EQ(result.error.toLower(),
                (systemMessage(ERROR_FILENAME_EXCED_RANGE) + u'\n' + QDir::toNativeSeparators(work))
                    .toLower());
        }
    }
}

// A watched start hands the program its output file for output and error, and reports its
// end with the status and what it wrote.
TEST_F(WindowsProcesses, AWatchedStartReportsTheStatusAndTheOutput)
{
    qputenv("QUARN_ENGINE_STATUS", "7");
    const QString log = folder() + u"/state/engine.log"_s;
    std::optional<ProgramEnd> ended;
    const StartResult result = processes.startWatched(
        { .program = engine(), .commandLine = u"quarn.exe"_s, .outputFile = log, .outputHeader = "header\n" },
        std::chrono::minutes(2), [&ended](const ProgramEnd& end) { ended = end; });
    qunsetenv("QUARN_ENGINE_STATUS");
    ASSERT_TRUE(result.started) << result.error.toStdString();
    QElapsedTimer clock;
    clock.start();
    while (!ended && clock.elapsed() < 60000) // Wine may take its time to start a program
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->way, ProgramEnd::Way::Status);
    EXPECT_EQ(ended->number, 7);
    EXPECT_TRUE(ended->output.contains("engine says hello")) << ended->output.toStdString();
    EXPECT_TRUE(ended->output.contains("engine complains")) << ended->output.toStdString();
    EXPECT_TRUE(contentOf(log).startsWith("header\n"));
}

TEST(EndInWords, GivesAFaultsStatusAsTheSystemWritesIt)
{
    EXPECT_EQ(endInWords({ ProgramEnd::Way::Status, 3, {} }), u"ended with status 3"_s);
    EXPECT_EQ(
        endInWords({ ProgramEnd::Way::Status, int(0xC0000005U), {} }), u"ended with status 0xC0000005"_s);
}

} // namespace
} // namespace quarn::platform
