/*
 * Drives LaunchGame from a set of option values to the engine's start and the calls on the window.
 * The GameLaunch fixture puts fake files and processes under it and a recording host above it; a
 * test changes the worked example's options, launches, then reads the recorded starts and events.
 * Tables vary the close and save switches and the options that need a selection. The last tests
 * hold back the answer of the files or the processes to check that a launch gives up at a bound;
 * shared pointers own the fakes there, since a held call can outlast LaunchGame.
 */
#include "core/game_launch.h"
#include "support/borrowed.h"

#include "support/fake_files.h"
#include "support/fake_processes.h"
#include "support/stalled_files.h"

#include "support/row_name.h"
#include "support/worked_example.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <ostream>

using namespace Qt::StringLiterals;

namespace quarn {
namespace {

using test::rowName;

using test::FakeFiles;
using test::FakeProcesses;

// What the window was asked to do, in order, and the informative text of each message.
class RecordingHost {
public:
    // The callbacks hold this recorder's address, so it must outlive the host. The braces fill the
    // three callbacks and leave the host's other members, such as engineLog, at their defaults.
    LaunchHost host()
    {
        return { [this](const QString& message, const QString& detail) {
                    events << u"message: "_s + message;
                    details << detail;
                },
            [this] { events << QStringLiteral("save"); }, [this] { events << QStringLiteral("end"); } };
    }
    QStringList events;
    // Gets one entry per message, an empty one included, so its positions match those of the
    // messages.
    QStringList details;
};

OptionValues typicalLaunch() { return test::workedExample(); }

// The engine as the launcher names it to the system: relative to the current folder.
#ifdef Q_OS_WIN
const QString kEngineHere = u".\\quarn.exe"_s;
#else
// On POSIX systems a program name with a slash in it is not searched for on PATH, so the prefix
// ties the start to the current folder.
const QString kEngineHere = u"./quarn.exe"_s;
#endif

// The command line as separate arguments: without the program name, with no empty entries from the
// double blanks, and with the leading zero of "07" kept.
const QStringList kTypicalArguments { u"-iwad"_s, u"doom2.wad"_s, u"-fastmonsters"_s, u"-width"_s, u"640"_s,
    u"-height"_s, u"480"_s, u"-bpp"_s, u"8"_s, u"-warp"_s, u"07"_s, u"-skill"_s, u"4"_s };

class GameLaunch : public ::testing::Test {
protected:
    // Can be called several times in one test. The fakes and the recorder stay the same, so
    // starts, lookups and events add up over the calls.
    void launch(const OptionValues& values)
    {
        LaunchGame(values, { test::borrowed(files), test::borrowed(processes) }, recorder.host());
    }
    // One text for the whole sequence, so a single comparison checks content, order and that
    // nothing else happened. No events give an empty text.
    QString events() const { return recorder.events.join(u" | "_s); }

    FakeFiles files;
    FakeProcesses processes;
    RecordingHost recorder;
};

// The engine is named relative to the current folder and inherits that folder as it is:
// no path text of the folder is involved, so a folder whose name is not valid UTF-8 works.
TEST_F(GameLaunch, StartsTheEngineFromTheInheritedCurrentFolder)
{
    files.addFile(u""_s, u"quarn.exe"_s);
    launch(typicalLaunch());

    // One lookup is all a launch makes, and its empty folder stands for the current one. The
    // assertion also guards the index below.
    ASSERT_EQ(files.findCalls().size(), 1u);
    EXPECT_EQ(files.findCalls()[0].folder, u""_s);
    EXPECT_EQ(files.findCalls()[0].name, u"quarn.exe"_s);
    ASSERT_EQ(processes.starts().size(), 1u);
    const FakeProcesses::Start& start = processes.starts()[0];
    EXPECT_EQ(start.program, kEngineHere);
    EXPECT_EQ(start.arguments, kTypicalArguments);
    // The whole composed text, for the system that hands the engine one command line.
    EXPECT_EQ(start.commandLine,
        u"quarn.exe -iwad doom2.wad  -fastmonsters  -width  640  -height  480  -bpp  8  -warp  07  -skill  "
        "4 "_s);
    // An empty working folder asks for no change of folder, so the engine inherits the launcher's.
    EXPECT_EQ(start.workingFolder, u""_s);
    EXPECT_EQ(events(), u""_s);
}

TEST_F(GameLaunch, StartsTheFileFoundUnderItsOwnNameWhateverTheCurrentFolder)
{
    // The root folder would show up in the program's name or in the working folder if the launch
    // put the folder's path into either.
    files.setCurrentFolder(u"/"_s);
    files.addFile(u""_s, u"QUARN.EXE"_s);
    launch(typicalLaunch());

    ASSERT_EQ(processes.starts().size(), 1u);
    // Cutting the 9 characters of "quarn.exe" leaves the platform's prefix, to which the name as
    // found is added. On a file system that tells upper from lower case, the name that was
    // searched for would not open this file.
    EXPECT_EQ(processes.starts()[0].program, kEngineHere.chopped(9) + u"QUARN.EXE"_s);
    EXPECT_EQ(processes.starts()[0].workingFolder, u""_s);
}

// The launch attempt and the finish of each path, including greyed switches (2).
struct PathRow {
    const char* name;
    int closeOnLaunch;
    int saveOnExit;
    bool enginePresent;
    QString events;

    // Defined inside the struct, it is found by argument-dependent lookup when GoogleTest prints a
    // row.
    friend void PrintTo(const PathRow& row, std::ostream* out) { *out << row.name; }
};

const QString kNotFound = u"message: Error: QUARN.EXE could not be found."_s;

// Saving hangs on closing: with close 0 and save 1 nothing follows the message. With both at 1,
// "save" comes before "end", so the settings are saved while the launcher is still there. A
// missing engine puts its message in front and leaves the rest of the path unchanged.
const PathRow kPaths[] = {
    { "Close", 1, 0, true, u"end"_s },
    { "CloseEngineMissing", 1, 0, false, kNotFound + u" | end"_s },
    { "CloseAndSave", 1, 1, true, u"save | end"_s },
    { "CloseAndSaveEngineMissing", 1, 1, false, kNotFound + u" | save | end"_s },
    { "Stay", 0, 0, true, QString() },
    { "StayEngineMissing", 0, 1, false, kNotFound },
    // A greyed save switch is neither pairing: stay.
    { "CloseWithGreyedSave", 1, 2, true, QString() },
    { "CloseWithGreyedSaveEngineMissing", 1, 2, false, kNotFound },
    // A greyed close switch is off.
    { "GreyedClose", 2, 0, true, QString() },
    { "GreyedCloseWithSaveEngineMissing", 2, 1, false, kNotFound },
};

// GameLaunch already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class LaunchPath : public GameLaunch, public ::testing::WithParamInterface<PathRow> { };

TEST_P(LaunchPath, EndsAsTheTwoSwitchesSay)
{
    const PathRow& row = GetParam();
    if (row.enginePresent)
        files.addFile(QString(), u"quarn.exe"_s);
    OptionValues values = typicalLaunch();
    values[Option::CloseLauncherOnLaunch].number = row.closeOnLaunch;
    values[Option::SaveSettingsOnExit].number = row.saveOnExit;

    launch(values);

    EXPECT_EQ(events(), row.events);
    // The switches have no say in the start: with the engine there it is one start in each row,
    // without it none.
    EXPECT_EQ(processes.starts().size(), row.enginePresent ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(GameLaunch, LaunchPath, ::testing::ValuesIn(kPaths), rowName<PathRow>);

TEST_F(GameLaunch, EachPressTestsForTheEngineAfresh)
{
    launch(typicalLaunch());
    EXPECT_TRUE(processes.starts().empty());
    files.addFile(u""_s, u"quarn.exe"_s);
    launch(typicalLaunch());

    // Two lookups for two launches show that the first answer is not kept. The one message below
    // comes from the first launch, the one start from the second.
    EXPECT_EQ(files.findCalls().size(), 2u);
    ASSERT_EQ(processes.starts().size(), 1u);
    EXPECT_EQ(processes.starts()[0].arguments, kTypicalArguments);
    EXPECT_EQ(events(), u"message: Error: QUARN.EXE could not be found."_s);
}

// A command line without a game names no program: nothing may be started, least of all
// a program named by the first argument.
struct NoGameRow {
    const char* name;
    // Replaces the worked example's game. The values 0, -1 and 7 must all be refused as no game,
    // with or without a savegame slot where the table has one.
    int game;
    bool savegameSlot;

    friend void PrintTo(const NoGameRow& row, std::ostream* out) { *out << row.name; }
};

const NoGameRow kNoGames[] = {
    { "None", 0, false },
    { "NoSelection", -1, false },
    { "NoneWithASavegameSlot", 0, true },
    { "Game7WithASavegameSlot", 7, true },
};

class LaunchWithoutAGame : public GameLaunch, public ::testing::WithParamInterface<NoGameRow> { };

TEST_P(LaunchWithoutAGame, StartsNothing)
{
    const NoGameRow& row = GetParam();
    // The engine has to be present, or its absence would be reported first and the game check not
    // reached.
    files.addFile(QString(), u"quarn.exe"_s);
    OptionValues values = typicalLaunch();
    values[Option::Game].number = row.game;
    if (row.savegameSlot) { // the only text a launch without a game can have
        values[Option::Savegame].number = 1;
        values[Option::SavegameSel] = { 2, u"SaveGame 2"_s };
    }
    // Both switches are on to show that a refusal still runs the path to its end: message, save,
    // end.
    values[Option::CloseLauncherOnLaunch].number = 1;
    values[Option::SaveSettingsOnExit].number = 1;

    launch(values);

    EXPECT_TRUE(processes.starts().empty());
    EXPECT_EQ(events(), u"message: Error: no game is selected. | save | end"_s);
}

INSTANTIATE_TEST_SUITE_P(GameLaunch, LaunchWithoutAGame, ::testing::ValuesIn(kNoGames), rowName<NoGameRow>);

TEST_F(GameLaunch, AMissingEngineIsReportedBeforeAMissingGame)
{
    // Engine and game are both missing here, and one message comes out: the checks stop at the
    // first that fails.
    OptionValues values = typicalLaunch();
    values[Option::Game].number = 0;
    launch(values);
    EXPECT_EQ(events(), u"message: Error: QUARN.EXE could not be found."_s);
}

TEST_F(GameLaunch, ARefusedStartIsReportedAndThePathFinishes)
{
    files.addFile(u""_s, u"quarn.exe"_s);
    processes.setFailure(QStringLiteral("Permission denied"));
    OptionValues values = typicalLaunch();
    values[Option::CloseLauncherOnLaunch].number = 1;
    values[Option::SaveSettingsOnExit].number = 1;
    launch(values);

    // The fake records the attempt even though it refuses it, so this counts starts tried, not
    // engines running.
    EXPECT_EQ(processes.starts().size(), 1u);
    EXPECT_EQ(events(), u"message: Error: QUARN.EXE could not be started. | save | end"_s);
}

// The missing engine is the one refusal a user mends by starting elsewhere: the box says
// which folder was searched and how to start the launcher for another. The folder is
// shown as the platform gives it, also when it reads like a placeholder.
TEST_F(GameLaunch, AMissingEngineSaysWhereItLookedAndHowToStartElsewhere)
{
#ifdef Q_OS_WIN
    const QString tail = u"\n\nTo play from another game folder, enter that folder in the \"Start in\" field "
                         "of the shortcut that starts the launcher (right-click the shortcut and choose "
                         "\"Properties\"), or run the installer again and choose that folder on its game "
                         "folder page."_s;
#else
    const QString tail
        = u"\n\nTo play from another game folder, start the launcher as \"quarn-launcher FOLDER\", "
          "or open that folder with Quarn Launcher (\"Open With\") in a file manager."_s;
#endif
    const QString head = u"The launcher looked for quarn.exe in its game folder:\n"_s;
    // The root folder is a path that is nothing but a separator. The "%1" in the last one would be
    // replaced if the folder were put into the text by QString::arg and another arg call followed.
    for (const QString& folder : { QStringLiteral("/games/quarn"), QStringLiteral("/"),
             QStringLiteral("/home/ann/My Games/%1 doom") }) {
        // Fresh fakes and a fresh recorder for each folder, so that the lists compared below hold
        // the outcome of one launch.
        FakeFiles caseFiles;
        FakeProcesses caseProcesses;
        RecordingHost caseRecorder;
        caseFiles.setCurrentFolder(folder);
        LaunchGame(typicalLaunch(), { test::borrowed(caseFiles), test::borrowed(caseProcesses) },
            caseRecorder.host());

        EXPECT_EQ(caseRecorder.events, QStringList { u"message: Error: QUARN.EXE could not be found."_s })
            << folder.toStdString();
        EXPECT_EQ(caseRecorder.details, QStringList { head + folder + tail }) << folder.toStdString();
    }
}

// A start the system refuses says why in the system's words, as the informative text;
// the refusals of the launcher's own come without one.
TEST_F(GameLaunch, ARefusedStartSaysWhyAndOtherRefusalsHaveNoDetails)
{
    files.addFile(u""_s, u"quarn.exe"_s);
    // Three launches share one recorder. The first two are refused before any start, so the
    // failure needs to be set only ahead of the third.
    OptionValues noGame = typicalLaunch();
    noGame[Option::Game].number = 0;
    launch(noGame);
    OptionValues noPwad = typicalLaunch();
    noPwad[Option::Pwad].number = 1;
    launch(noPwad);
    processes.setFailure(QStringLiteral("The filename or extension is too long."));
    launch(typicalLaunch());

    EXPECT_EQ(events(),
        u"message: Error: no game is selected. | message: Error: no PWAD file is selected. | message: Error: "
        "QUARN.EXE could not be started."_s);
    // The two empty entries belong to the missing game and the missing PWAD file; the third passes
    // on the text of the refused start unchanged.
    EXPECT_EQ(recorder.details,
        QStringList({ QString(), QString(), QStringLiteral("The filename or extension is too long.") }));
}

TEST_F(GameLaunch, AFailingPresenceTestCountsAsAMissingEngine)
{
    files.addFile(u""_s, u"quarn.exe"_s);
    // The file is there, but the lookup itself fails. The launch must not take that for a found
    // engine, and the user sees the same message as for a missing one.
    files.setFailing(true);
    launch(typicalLaunch());
    EXPECT_TRUE(processes.starts().empty());
    EXPECT_EQ(events(), u"message: Error: QUARN.EXE could not be found."_s);
}

// A ticked file or demo option with nothing to name starts nothing: the message, then
// the path's finish as after a missing engine. Unticked, greyed and disabled ones ask for
// nothing, and the checks come after the engine and game checks, in this order.
const QString kNoPwad = u"message: Error: no PWAD file is selected."_s;
const QString kNoPatch = u"message: Error: no DeHackEd patch is selected."_s;
const QString kNoDemo = u"message: Error: no demo is selected."_s;
const QString kNoName = u"message: Error: no demo name is given."_s;

struct SelectionRow {
    const char* name;
    // Changes a copy of the worked example just before the launch. A plain function pointer will
    // do, as the lambdas in the table capture nothing.
    void (*set)(OptionValues&);
    QString events; // empty when the engine starts

    friend void PrintTo(const SelectionRow& row, std::ostream* out) { *out << row.name; }
};

// The rows with nothing selected set the switch alone and rely on the worked example leaving the
// matching selection empty. A selection filled in there would turn these refusals into starts.
const SelectionRow kSelections[] = {
    { "PwadNoneSelected", [](OptionValues& v) { v[Option::Pwad].number = 1; }, kNoPwad },
    { "PwadOneSelected",
        [](OptionValues& v) {
            v[Option::Pwad].number = 1;
            v[Option::PwadUse] = { 0, u"eternal.wad"_s };
        },
        QString() },
    { "PwadGreyed", [](OptionValues& v) { v[Option::Pwad].number = 2; }, QString() },
    { "PatchNoneSelected", [](OptionValues& v) { v[Option::Deh].number = 1; }, kNoPatch },
    { "PatchOneSelected",
        [](OptionValues& v) {
            v[Option::Deh].number = 1;
            v[Option::DehUse] = { 0, u"fun.deh"_s };
        },
        QString() },
    { "PatchGreyed", [](OptionValues& v) { v[Option::Deh].number = 2; }, QString() },
    { "BothMissingThePwadFirst",
        [](OptionValues& v) {
            // Both selections are missing, yet one message is expected, the PWAD file's: the first
            // check that fails ends the checking.
            v[Option::Pwad].number = 1;
            v[Option::Deh].number = 1;
        },
        kNoPwad },
    { "PlayDemoNoneSelected",
        [](OptionValues& v) {
            // EnabDemo has to be 1 before a mode below it counts. Op14, Op15 and Op16 without a
            // selection share one message, while Op13 wants the name in Text8 and has a message of
            // its own.
            v[Option::EnabDemo].number = 1;
            v[Option::Op14].number = 1;
        },
        kNoDemo },
    { "FastDemoNoneSelected",
        [](OptionValues& v) {
            v[Option::EnabDemo].number = 1;
            v[Option::Op15].number = 1;
        },
        kNoDemo },
    { "TimeDemoNoneSelected",
        [](OptionValues& v) {
            v[Option::EnabDemo].number = 1;
            v[Option::Op16].number = 1;
        },
        kNoDemo },
    { "TimeDemoOneSelected",
        [](OptionValues& v) {
            v[Option::EnabDemo].number = 1;
            v[Option::Op16].number = 1;
            v[Option::List3] = { 0, u"demo1.lmp"_s };
        },
        QString() },
    { "RecordDemoNoName",
        [](OptionValues& v) {
            v[Option::EnabDemo].number = 1;
            v[Option::Op13].number = 1;
        },
        kNoName },
    { "RecordDemoNamed",
        [](OptionValues& v) {
            v[Option::EnabDemo].number = 1;
            v[Option::Op13].number = 1;
            v[Option::Text8].text = u"run1"_s;
        },
        QString() },
    { "RecordDemoWithDemoOptionsDisabled", [](OptionValues& v) { v[Option::Op13].number = 1; }, QString() },
    { "PlayDemoWithDemoOptionsGreyed",
        [](OptionValues& v) {
            // A greyed 2 counts as off here, so the ticked Op14 is not looked at and the engine
            // starts without a demo.
            v[Option::EnabDemo].number = 2;
            v[Option::Op14].number = 1;
        },
        QString() },
    { "DemoOptionsOnNoModeSelected", [](OptionValues& v) { v[Option::EnabDemo].number = 1; }, QString() },
    { "PatchBeforeDemo",
        [](OptionValues& v) {
            // Patch and demo are both missing; the patch is checked first and its message stands
            // alone.
            v[Option::Deh].number = 1;
            v[Option::EnabDemo].number = 1;
            v[Option::Op14].number = 1;
        },
        kNoPatch },
    { "CloseAndSaveAfterTheMessage",
        [](OptionValues& v) {
            v[Option::Pwad].number = 1;
            v[Option::CloseLauncherOnLaunch].number = 1;
            v[Option::SaveSettingsOnExit].number = 1;
        },
        kNoPwad + u" | save | end"_s },
    { "CloseAfterTheMessage",
        [](OptionValues& v) {
            // With saving left off, the refusal is followed by "end" alone, as after a missing
            // engine.
            v[Option::EnabDemo].number = 1;
            v[Option::Op13].number = 1;
            v[Option::CloseLauncherOnLaunch].number = 1;
        },
        kNoName + u" | end"_s },
    { "AMissingGameComesFirst",
        [](OptionValues& v) {
            // The PWAD file is missing as well, but the game check comes first and hides it.
            v[Option::Game].number = 0;
            v[Option::Pwad].number = 1;
        },
        u"message: Error: no game is selected."_s },
};

class LaunchSelection : public GameLaunch, public ::testing::WithParamInterface<SelectionRow> { };

TEST_P(LaunchSelection, NeedsSomethingToName)
{
    const SelectionRow& row = GetParam();
    files.addFile(QString(), u"quarn.exe"_s);
    OptionValues values = typicalLaunch();
    row.set(values);

    launch(values);

    EXPECT_EQ(events(), row.events);
    // An empty event text doubles as the sign that the engine started. That holds while no row
    // both starts and closes: such a row would expect "end" and be counted as a refusal here.
    EXPECT_EQ(processes.starts().size(), row.events.isEmpty() ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    GameLaunch, LaunchSelection, ::testing::ValuesIn(kSelections), rowName<SelectionRow>);

TEST_F(GameLaunch, AMissingEngineIsReportedBeforeAMissingSelection)
{
    // No engine is added to the files, so three things are missing at once and the engine's
    // message must be the one shown.
    OptionValues values = typicalLaunch();
    values[Option::Pwad].number = 1;
    values[Option::Deh].number = 1;
    launch(values);
    EXPECT_EQ(events(), u"message: Error: QUARN.EXE could not be found."_s);
}

// A start that does not return until the test lets it, as the start of a program on a share
// that has stopped answering.
class StalledProcesses final : public platform::Processes {
public:
    // Blocks the calling thread until letGo. The wait tests the flag under the lock, so a release
    // that came before the wait is not missed and a spurious wake-up does not end it. The start
    // then reports success, though late.
    platform::StartResult startDetached(const platform::ProgramStart& /*start*/) override
    {
        std::unique_lock lock(m_mutex);
        m_change.wait(lock, [this] { return m_letGo; });
        return { true, {} };
    }
    // Held up just like a detached start, so the test does not depend on which of the two a launch
    // uses. The callback is dropped, and no end is ever reported.
    platform::StartResult startWatched(const platform::ProgramStart& start,
        std::chrono::milliseconds /*window*/,
        std::function<void(const platform::ProgramEnd&)> /*ended*/) override
    {
        return startDetached(start);
    }
    // Has to be called before the test is over, or the thread in the wait stays there. The flag is
    // not reset, so later starts return at once.
    void letGo()
    {
        const std::lock_guard lock(m_mutex);
        m_letGo = true;
        m_change.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_change;
    bool m_letGo = false;
};

struct UnansweredLaunch {
    const char* name;
    int closeLauncher;
    int saveSettings;
    QString events; // after the message
};

// The same endings as after a refusal: "Stay" has saving on and still adds nothing, because saving
// happens on the way out.
const UnansweredLaunch kUnansweredLaunches[] = {
    { "Stay", 0, 1, u""_s },
    { "Close", 1, 0, u" | end"_s },
    { "CloseAndSave", 1, 1, u" | save | end"_s },
};

class LaunchWithoutAnswer : public ::testing::TestWithParam<UnansweredLaunch> {
protected:
    OptionValues values() const
    {
        OptionValues values = typicalLaunch();
        values[Option::CloseLauncherOnLaunch].number = GetParam().closeLauncher;
        values[Option::SaveSettingsOnExit].number = GetParam().saveSettings;
        return values;
    }
    // Short, so that giving up costs little time. The expected details spell it out as 0.05
    // seconds, so the two change together.
    static constexpr std::chrono::milliseconds kBound { 50 };

    RecordingHost recorder;
};

const QString kNoAnswer = u"message: Error: the game folder did not answer in time."_s;

// The presence test of a game folder that has stopped answering: the launch goes on at the
// bound with the launcher's own message, in the path's order, and the window is free.
TEST_P(LaunchWithoutAnswer, ThePresenceTestIsGivenUpAtTheBound)
{
    const auto files = std::make_shared<test::StalledFiles>();
    files->files().setCurrentFolder(u"/nas/games"_s);
    files->files().setReadBound(kBound);
    // The engine is there, so the message comes from the missing answer and not from a missing
    // file.
    files->files().addFile(u""_s, u"quarn.exe"_s);
    // Holds back the empty folder, the one the presence test asks about. The setup through files()
    // comes first.
    files->stall(u""_s);
    const auto processes = std::make_shared<FakeProcesses>();
    LaunchGame(values(), { files, processes }, recorder.host());

    EXPECT_EQ(recorder.events.join(u" | "_s), kNoAnswer + GetParam().events);
    EXPECT_EQ(recorder.details,
        QStringList { u"The launcher waited 0.05 seconds for its game folder:\n/nas/games\n\n"
                      "If the folder answers later, the game may still start."_s });
    // Released after the checks, so they see a launch that gave up while the answer was still
    // being held back.
    files->letGoAll();
}

TEST_P(LaunchWithoutAnswer, TheStartIsGivenUpAtTheBound)
{
    const auto files = std::make_shared<FakeFiles>();
    files->addFile(u""_s, u"quarn.exe"_s);
    // The bound is set on the files but limits the start as well: the lookup answers at once here,
    // and it is the process start that hangs. The message is the same in both cases.
    files->setReadBound(kBound);
    const auto processes = std::make_shared<StalledProcesses>();
    LaunchGame(values(), { files, processes }, recorder.host());

    EXPECT_EQ(recorder.events.join(u" | "_s), kNoAnswer + GetParam().events);
    // The start is still waiting when LaunchGame returns. This lets it finish, and the shared
    // pointer keeps the object alive for as long as the launch holds its copy.
    processes->letGo();
}

INSTANTIATE_TEST_SUITE_P(Paths, LaunchWithoutAnswer, ::testing::ValuesIn(kUnansweredLaunches),
    [](const ::testing::TestParamInfo<UnansweredLaunch>& info) { return std::string(info.param.name); });

// A folder that answers within the bound launches as ever.
TEST(LaunchWithAnswer, APresenceTestThatAnswersInTimeStarts)
{
    // The same stalling files, but stall is not called and no bound is set, so the lookup answers
    // and the launch runs through to one start without a message.
    const auto files = std::make_shared<test::StalledFiles>();
    files->files().addFile(u""_s, u"quarn.exe"_s);
    const auto processes = std::make_shared<FakeProcesses>();
    RecordingHost recorder;
    LaunchGame(typicalLaunch(), { files, processes }, recorder.host());
    EXPECT_EQ(recorder.events, QStringList());
    ASSERT_EQ(processes->starts().size(), 1U);
    EXPECT_EQ(processes->starts().front().arguments, kTypicalArguments);
}

} // namespace
} // namespace quarn
