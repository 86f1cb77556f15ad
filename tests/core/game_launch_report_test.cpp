/*
 * Checks how an engine's early end is turned into a report and when a launch is refused.
 * lastLines, earlyEndReport and launchRefusal are called directly with literal input. The
 * LaunchWatch tests go through LaunchGame: fake files and processes stand under it, a recording
 * host above it, and the test plays the engine's end by hand with endLastWatched once the launch
 * has returned. The expected texts are put together from kTypicalText and kLog, so they hold as
 * long as the command line comes from the worked example.
 */
#include "core/game_launch.h"
#include "support/borrowed.h"

#include "support/fake_files.h"
#include "support/fake_processes.h"
#include "support/row_name.h"
#include "support/worked_example.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace quarn {
namespace {

using test::FakeFiles;
using test::FakeProcesses;
using test::rowName;

// The double blanks and the trailing one belong to the composed text. Details and log header are
// compared with it character by character, so tidying them here breaks the tests.
const QString kTypicalText
    = u"quarn.exe -iwad doom2.wad  -fastmonsters  -width  640  -height  480  -bpp  8  -warp  07  -skill  4 "_s;
// Travels as plain text from the host's engineLog into the start's outputFile, the terminal notice
// and the report's last sentence.
const QString kLog = u"/home/player/.local/state/quarn-launcher/engine.log"_s;

struct LinesRow {
    const char* name;
    QByteArray output;
    QStringList lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of the struct's bytes.
void PrintTo(const LinesRow& row, std::ostream* out) { *out << row.name; }

// A final line end closes the last line and opens no empty one, so "done\n" is one line, while the
// gap in "one\n\ntwo\n" counts as a line. With a limit of 10, twelve lines lose "1" and "2" from
// the front.
const LinesRow kLines[] = {
    { "Nothing", "", {} },
    { "OneLineWithItsEnd", "done\n", { u"done"_s } },
    { "LastLineWithoutEnd", "one\ntwo", { u"one"_s, u"two"_s } },
    { "WindowsLineEnds", "one\r\ntwo\r\n", { u"one"_s, u"two"_s } },
    { "BlankLinesKept", "one\n\ntwo\n", { u"one"_s, u""_s, u"two"_s } },
    { "TwelveLinesGiveTheLastTen", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n",
        { u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s, u"11"_s, u"12"_s } },
};

class LastLines : public ::testing::TestWithParam<LinesRow> { };

TEST_P(LastLines, AreTheOutputsLastTenLinesWithoutTheirEnds)
{
    EXPECT_EQ(lastLines(GetParam().output, 10), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(GameLaunch, LastLines, ::testing::ValuesIn(kLines), rowName<LinesRow>);

CommandLine typicalCommandLine() { return BuildCommandLine(test::workedExample()); }

TEST(EarlyEndReport, AnEndWithStatusZeroIsNoFailure)
{
    // Output alone makes no report: "bye\n" is there, yet status 0 gives an empty optional.
    EXPECT_FALSE(
        earlyEndReport({ platform::ProgramEnd::Way::Status, 0, "bye\n" }, typicalCommandLine(), kLog));
}

TEST(EarlyEndReport, SaysHowItEndedWithTheLastLinesTheCommandLineAndTheLog)
{
    const std::optional<LaunchRefusal> report
        = earlyEndReport({ platform::ProgramEnd::Way::Status, 3,
                             "patch.deh:1: This is not a valid dehacked patch file!\nbye\n" },
            typicalCommandLine(), kLog);
    // An assertion that stops the test, because the lines below read through the optional.
    ASSERT_TRUE(report);
    EXPECT_EQ(report->message, u"Error: QUARN.EXE ended with status 3 within 5 seconds of its start."_s);
    EXPECT_EQ(report->details,
        u"Its last lines:\npatch.deh:1: This is not a valid dehacked patch file!\nbye\n\nThe command line:\n"_s
            + kTypicalText + u"\n\nThe whole log is "_s + kLog + u"; \"Open Log\" opens it."_s);
}

TEST(EarlyEndReport, AnEngineThatWroteNothingSaysSo)
{
    // No output but a log path: the section on the last lines is replaced by a sentence, not left
    // out.
    const std::optional<LaunchRefusal> report
        = earlyEndReport({ platform::ProgramEnd::Way::Status, 1, {} }, typicalCommandLine(), kLog);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->details.startsWith(u"It wrote nothing to its log.\n\nThe command line:\n"_s))
        << report->details.toStdString();
}

// Without a log the output went where the launcher's does: there are no lines to show and
// no log to open.
TEST(EarlyEndReport, WithoutALogGivesTheCommandLineAlone)
{
    // The empty log path decides here, not the empty output: it drops both the section on the
    // output and the closing sentence about the log.
    const std::optional<LaunchRefusal> report
        = earlyEndReport({ platform::ProgramEnd::Way::Status, 2, {} }, typicalCommandLine(), QString());
    ASSERT_TRUE(report);
    EXPECT_EQ(report->details, u"The command line:\n"_s + kTypicalText);
}

// What the window was asked to do, the early failures included.
class RecordingHost {
public:
    // The callbacks hold this recorder's address, and the one for an early failure runs after
    // LaunchGame has returned, so the recorder must outlive the launch and the watch.
    LaunchHost host()
    {
        LaunchHost host { [this](
                              const QString& message, const QString&) { events << u"message: "_s + message; },
            [this] { events << QStringLiteral("save"); }, [this] { events << QStringLiteral("end"); } };
        host.engineLog = kLog;
        host.showEngineFailure = [this](const QString& message, const QString& details) {
            events << u"failure: "_s + message;
            failureDetails = details;
        };
        return host;
    }
    QStringList events;
    // Holds the details of the latest failure; a further one overwrites them.
    QString failureDetails;
};

class LaunchWatch : public ::testing::Test {
protected:
    // With the engine present from the start, the launches here get past the presence test and
    // reach the process start.
    LaunchWatch() { files.addFile(u""_s, u"quarn.exe"_s); }
    void launch(int close, int save)
    {
        OptionValues values = test::workedExample();
        values[Option::CloseLauncherOnLaunch].number = close;
        values[Option::SaveSettingsOnExit].number = save;
        LaunchGame(values, { test::borrowed(files), test::borrowed(processes) }, recorder.host());
    }
    FakeFiles files;
    FakeProcesses processes;
    RecordingHost recorder;
};

TEST_F(LaunchWatch, ALauncherThatStaysWatchesTheFirstFiveSecondsAndLogsTheOutput)
{
    launch(0, 0);
    ASSERT_EQ(processes.starts().size(), 1u);
    // A start without a watch leaves an entry that tests false, so this line shows both that the
    // start was watched and for how long.
    ASSERT_EQ(processes.windows()[0], std::chrono::milliseconds(5000));
    const platform::ProgramStart& start = processes.starts()[0];
    EXPECT_EQ(start.outputFile, kLog);
    EXPECT_TRUE(start.outputHeader.startsWith("Quarn Launcher started the engine on "));
    // The header ends in a blank line, which sets the engine's own output apart from it. The text
    // between the two checked ends is left open.
    EXPECT_TRUE(start.outputHeader.endsWith(QByteArray(":\n" + kTypicalText.toUtf8() + "\n\n")));
    EXPECT_EQ(start.terminalNotice, u"quarn-launcher: the output of quarn.exe goes to "_s + kLog);

    // The one start is ended twice: status 0 must leave no event, then status 255 must bring the
    // failure with the engine's line in its details.
    processes.endLastWatched({ platform::ProgramEnd::Way::Status, 0, "fine\n" });
    EXPECT_EQ(recorder.events, QStringList());
    processes.endLastWatched(
        { platform::ProgramEnd::Way::Status, 255, "IWAD file 'doom2.wad' not found!\n" });
    EXPECT_EQ(recorder.events,
        QStringList { u"failure: Error: QUARN.EXE ended with status 255 within 5 seconds of its start."_s });
    EXPECT_TRUE(recorder.failureDetails.contains(u"IWAD file 'doom2.wad' not found!"_s));
}

// The paths that end the launcher start the engine as they always have: nobody is left
// to report to. The output goes to the log all the same.
TEST_F(LaunchWatch, ALauncherThatEndsDoesNotWatch)
{
    for (const auto& [close, save] : { std::pair { 1, 0 }, std::pair { 1, 1 } }) {
        SCOPED_TRACE(save);
        launch(close, save);
        ASSERT_FALSE(processes.windows().back());
        EXPECT_EQ(processes.starts().back().outputFile, kLog);
    }
    // The events of both rounds add up: 1 and 0 give "end", 1 and 1 give "save" and "end".
    EXPECT_EQ(recorder.events, (QStringList { u"end"_s, u"save"_s, u"end"_s }));
}

TEST_F(LaunchWatch, NothingStartedIsNothingWatched)
{
    processes.setFailure(u"Permission denied"_s);
    launch(0, 0);
    // Playing an end after the refused start must add no failure to the message already shown.
    processes.endLastWatched({ platform::ProgramEnd::Way::Status, 1, {} });
    EXPECT_EQ(recorder.events, QStringList { u"message: Error: QUARN.EXE could not be started."_s });
}

TEST(LaunchRefusalTest, SaysWhyNothingWouldStart)
{
    FakeFiles files;
    const OptionValues values = test::workedExample();
    const std::optional<LaunchRefusal> missing = launchRefusal(values, BuildCommandLine(values), files);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->message, u"Error: QUARN.EXE could not be found."_s);
    // The same call on the same files now passes. The engine has to be there for the next case
    // too, since its absence is reported ahead of a missing game.
    files.addFile(u""_s, u"quarn.exe"_s);
    EXPECT_FALSE(launchRefusal(values, BuildCommandLine(values), files));
    OptionValues noGame = values;
    noGame[Option::Game].number = 0;
    const std::optional<LaunchRefusal> none = launchRefusal(noGame, BuildCommandLine(noGame), files);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->message, u"Error: no game is selected."_s);
}

} // namespace
} // namespace quarn
