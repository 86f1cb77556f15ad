#include "platform/processes.h"
#include "support/recorded_arguments.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <qt_windows.h>

#include <string>

namespace quarn::platform {
namespace {

using quarn::test::contentOf;
using quarn::test::recordedArguments;

// The stand-in engine (tests/windows/test_engine.cpp) records, beside itself, its
// arguments as the C runtime split its command line, the command line itself, its working
// folder, the show state it was asked for and whether it holds a probed handle.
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
    QString commandLineSeen() const { return QString::fromUtf8(contentOf(folder() + "/commandline.txt")); }

    Processes& processes = localProcesses();

private:
    QTemporaryDir m_dir;
};

// Both columns describe one line: a double blank must survive in commandLine but leaves no trace
// in arguments.
struct CommandLineRow {
    const char* name;
    const char* commandLine; // UTF-8
    QStringList arguments;   // as the engine's C runtime splits it, after its name
};

// GoogleTest finds this by the argument's type and prints the row's name instead of its raw bytes.
void PrintTo(const CommandLineRow& row, std::ostream* out) { *out << row.name; }

class WindowsCommandLines : public WindowsProcesses, public ::testing::WithParamInterface<CommandLineRow> { };

// The program gets the one text exactly, double blanks, trailing blank, quotes and all, and
// splits it itself; it runs minimized in the working folder.
TEST_P(WindowsCommandLines, TheProgramGetsTheTextExactlyMinimizedInTheWorkingFolder)
{
    const CommandLineRow& row = GetParam();
    const QString work = folder() + "/work folder";
    ASSERT_TRUE(QDir().mkdir(work));

    const StartResult result = processes.startDetached({ .program = engine(),
        .arguments = { "the list is the other system's" },
        .commandLine = QString::fromUtf8(row.commandLine),
        .workingFolder = work });

    ASSERT_TRUE(result.started) << result.error.toStdString();
    ASSERT_TRUE(waitForFile(folder() + "/args.txt"));
    EXPECT_EQ(commandLineSeen(), QString::fromUtf8(row.commandLine));
    EXPECT_EQ(recordedArguments(folder()), row.arguments);
    EXPECT_EQ(QDir::fromNativeSeparators(QString::fromUtf8(contentOf(folder() + "/cwd.txt"))).toLower(),
        QDir(work).absolutePath().toLower());
    EXPECT_EQ(contentOf(folder() + "/show.txt"), "2"); // SW_SHOWMINIMIZED
}

INSTANTIATE_TEST_SUITE_P(Texts, WindowsCommandLines,
    ::testing::Values(
        CommandLineRow { "WorkedExample",
            "quarn.exe -iwad doom2.wad  -fastmonsters  -width  640  -height  480  -bpp  8  -warp  07  "
            "-skill  4 ",
            { "-iwad", "doom2.wad", "-fastmonsters", "-width", "640", "-height", "480", "-bpp", "8", "-warp",
                "07", "-skill", "4" } },
        CommandLineRow { "QuotedPathWithBlanksAndLettersBeyondAscii",
            "quarn.exe -iwad doom2.wad -file \"C:\\Spiele\\Wads f\xc3\xbcr mich\\K\xc3\xa4rte eins.wad\" "
            "-deh "
            "C:\\P\\fix.deh  -warp  07 ",
            { "-iwad", "doom2.wad", "-file", "C:\\Spiele\\Wads f\xc3\xbcr mich\\K\xc3\xa4rte eins.wad",
                "-deh", "C:\\P\\fix.deh", "-warp", "07" } },
        CommandLineRow { "QuotedValueEndingInABackslash", "quarn.exe -file \"C:\\wads dir\\\\\" -nosfx ",
            { "-file", "C:\\wads dir\\", "-nosfx" } },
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
    ASSERT_TRUE(waitForFile(folder() + "/args.txt"));
    EXPECT_EQ(contentOf(folder() + "/handle.txt"), "inherited");
    ASSERT_TRUE(QFile::remove(folder() + "/args.txt"));

    const StartResult result = processes.startDetached({ .program = engine(), .commandLine = "quarn.exe" });
    ASSERT_TRUE(result.started) << result.error.toStdString();
    ASSERT_TRUE(waitForFile(folder() + "/args.txt"));
    EXPECT_EQ(contentOf(folder() + "/handle.txt"), "absent");

    qunsetenv("QUARN_PROBE_HANDLE");
    CloseHandle(event);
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
        const StartResult result = processes.startDetached(
            { .program = c.program, .commandLine = "quarn.exe -iwad", .workingFolder = c.workingFolder });
        EXPECT_FALSE(result.started) << c.program.toStdString();
        EXPECT_FALSE(result.error.isEmpty()) << c.program.toStdString();
    }
    QThread::msleep(500);
    EXPECT_FALSE(QFile::exists(folder() + "/args.txt"));
}

} // namespace
} // namespace quarn::platform
