#include "core/game_launch.h"

#include "support/fake_platform.h"

#include "support/worked_example.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

using test::FakeFiles;
using test::FakeProcesses;

// What the window was asked to do, in order, and the informative text of each message.
class RecordingHost {
public:
    LaunchHost host()
    {
        return { [this](const QString& message, const QString& detail) {
                    events << "message: " + message;
                    details << detail;
                },
            [this] { events << QStringLiteral("save"); }, [this] { events << QStringLiteral("end"); } };
    }
    QStringList events;
    QStringList details;
};

OptionValues typicalLaunch() { return test::workedExample(); }

// The engine as the launcher names it to the system: relative to the current folder.
#ifdef Q_OS_WIN
const QString kEngineHere = ".\\quarn.exe";
#else
const QString kEngineHere = "./quarn.exe";
#endif

const QStringList kTypicalArguments { "-iwad", "doom2.wad", "-fastmonsters", "-width", "640", "-height",
    "480", "-bpp", "8", "-warp", "07", "-skill", "4" };

class GameLaunch : public ::testing::Test {
protected:
    void launch(const OptionValues& values) { LaunchGame(values, files, processes, recorder.host()); }
    QString events() const { return recorder.events.join(" | "); }

    FakeFiles files;
    FakeProcesses processes;
    RecordingHost recorder;
};

// The engine is named relative to the current folder and inherits that folder as it is:
// no path text of the folder is involved, so a folder whose name is not valid UTF-8 works.
TEST_F(GameLaunch, StartsTheEngineFromTheInheritedCurrentFolder)
{
    files.addFile("", "quarn.exe");
    launch(typicalLaunch());

    ASSERT_EQ(files.findCalls().size(), 1u);
    EXPECT_EQ(files.findCalls()[0].folder, "");
    EXPECT_EQ(files.findCalls()[0].name, "quarn.exe");
    ASSERT_EQ(processes.starts().size(), 1u);
    const FakeProcesses::Start& start = processes.starts()[0];
    EXPECT_EQ(start.program, kEngineHere);
    EXPECT_EQ(start.arguments, kTypicalArguments);
    // The whole composed text, for the system that hands the engine one command line.
    EXPECT_EQ(start.commandLine,
        "quarn.exe -iwad doom2.wad  -fastmonsters  -width  640  -height  480  -bpp  8  -warp  07  -skill  "
        "4 ");
    EXPECT_EQ(start.workingFolder, "");
    EXPECT_EQ(events(), "");
}

TEST_F(GameLaunch, StartsTheFileFoundUnderItsOwnNameWhateverTheCurrentFolder)
{
    files.setCurrentFolder("/");
    files.addFile("", "QUARN.EXE");
    launch(typicalLaunch());

    ASSERT_EQ(processes.starts().size(), 1u);
    EXPECT_EQ(processes.starts()[0].program, kEngineHere.chopped(9) + "QUARN.EXE");
    EXPECT_EQ(processes.starts()[0].workingFolder, "");
}

// The launch attempt and the finish of each path, including greyed switches (2).
TEST_F(GameLaunch, PathsByTheTwoSwitches)
{
    const QString notFound = "message: Error: QUARN.EXE could not be found.";
    struct Case {
        int closeOnLaunch;
        int saveOnExit;
        bool enginePresent;
        QString events;
    };
    const Case cases[] = {
        { 1, 0, true, "end" },                       // close
        { 1, 0, false, notFound + " | end" },        // close, engine missing
        { 1, 1, true, "save | end" },                // close and save
        { 1, 1, false, notFound + " | save | end" }, // close and save, engine missing
        { 0, 0, true, "" },                          // stay
        { 0, 1, false, notFound },                   // stay, engine missing
        { 1, 2, true, "" },                          // a greyed save switch is neither pairing: stay
        { 1, 2, false, notFound },
        { 2, 0, true, "" }, // a greyed close switch is off
        { 2, 1, false, notFound },
    };
    for (const Case& c : cases) {
        FakeFiles caseFiles;
        FakeProcesses caseProcesses;
        RecordingHost caseRecorder;
        if (c.enginePresent)
            caseFiles.addFile("", "quarn.exe");
        OptionValues values = typicalLaunch();
        values[Option::CloseLauncherOnLaunch].number = c.closeOnLaunch;
        values[Option::SaveSettingsOnExit].number = c.saveOnExit;

        LaunchGame(values, caseFiles, caseProcesses, caseRecorder.host());

        const std::string label = "close " + std::to_string(c.closeOnLaunch) + ", save "
            + std::to_string(c.saveOnExit) + (c.enginePresent ? ", present" : ", absent");
        EXPECT_EQ(caseRecorder.events.join(" | "), c.events) << label;
        EXPECT_EQ(caseProcesses.starts().size(), c.enginePresent ? 1u : 0u) << label;
    }
}

TEST_F(GameLaunch, EachPressTestsForTheEngineAfresh)
{
    launch(typicalLaunch());
    EXPECT_TRUE(processes.starts().empty());
    files.addFile("", "quarn.exe");
    launch(typicalLaunch());

    EXPECT_EQ(files.findCalls().size(), 2u);
    ASSERT_EQ(processes.starts().size(), 1u);
    EXPECT_EQ(processes.starts()[0].arguments, kTypicalArguments);
    EXPECT_EQ(events(), "message: Error: QUARN.EXE could not be found.");
}

// A command line without a game names no program: nothing may be started, least of all
// a program named by the first argument.
TEST_F(GameLaunch, WithoutAGameNothingStarts)
{
    struct Case {
        int game;
        bool savegameSlot;
    };
    for (const Case c : { Case { 0, false }, Case { -1, false }, Case { 0, true }, Case { 7, true } }) {
        FakeFiles caseFiles;
        FakeProcesses caseProcesses;
        RecordingHost caseRecorder;
        caseFiles.addFile("", "quarn.exe");
        OptionValues values = typicalLaunch();
        values[Option::Game].number = c.game;
        if (c.savegameSlot) { // the only text a launch without a game can have
            values[Option::Savegame].number = 1;
            values[Option::SavegameSel] = { 2, "SaveGame 2" };
        }
        values[Option::CloseLauncherOnLaunch].number = 1;
        values[Option::SaveSettingsOnExit].number = 1;

        LaunchGame(values, caseFiles, caseProcesses, caseRecorder.host());

        EXPECT_TRUE(caseProcesses.starts().empty()) << c.game;
        EXPECT_EQ(caseRecorder.events.join(" | "), "message: Error: no game is selected. | save | end")
            << c.game;
    }
}

TEST_F(GameLaunch, AMissingEngineIsReportedBeforeAMissingGame)
{
    OptionValues values = typicalLaunch();
    values[Option::Game].number = 0;
    launch(values);
    EXPECT_EQ(events(), "message: Error: QUARN.EXE could not be found.");
}

TEST_F(GameLaunch, ARefusedStartIsReportedAndThePathFinishes)
{
    files.addFile("", "quarn.exe");
    processes.setFailure(QStringLiteral("Permission denied"));
    OptionValues values = typicalLaunch();
    values[Option::CloseLauncherOnLaunch].number = 1;
    values[Option::SaveSettingsOnExit].number = 1;
    launch(values);

    EXPECT_EQ(processes.starts().size(), 1u);
    EXPECT_EQ(events(), "message: Error: QUARN.EXE could not be started. | save | end");
}

// The missing engine is the one refusal a user mends by starting elsewhere: the box says
// which folder was searched and how to start the launcher for another. The folder is
// shown as the platform gives it, also when it reads like a placeholder.
TEST_F(GameLaunch, AMissingEngineSaysWhereItLookedAndHowToStartElsewhere)
{
#ifdef Q_OS_WIN
    const QString tail = "\n\nTo play from another game folder, enter that folder in the \"Start in\" field "
                         "of the shortcut that starts the launcher (right-click the shortcut and choose "
                         "\"Properties\"), or run the installer again and choose that folder on its game "
                         "folder page.";
#else
    const QString tail
        = "\n\nTo play from another game folder, start the launcher as \"quarn-launcher FOLDER\", "
          "or open that folder with Quarn Launcher (\"Open With\") in a file manager.";
#endif
    const QString head = "The launcher looked for quarn.exe in its game folder:\n";
    for (const QString& folder : { QStringLiteral("/games/quarn"), QStringLiteral("/"),
             QStringLiteral("/home/ann/My Games/%1 doom") }) {
        FakeFiles caseFiles;
        FakeProcesses caseProcesses;
        RecordingHost caseRecorder;
        caseFiles.setCurrentFolder(folder);
        LaunchGame(typicalLaunch(), caseFiles, caseProcesses, caseRecorder.host());

        EXPECT_EQ(caseRecorder.events, QStringList { "message: Error: QUARN.EXE could not be found." })
            << folder.toStdString();
        EXPECT_EQ(caseRecorder.details, QStringList { head + folder + tail }) << folder.toStdString();
    }
}

// A start the system refuses says why in the system's words, as the informative text;
// the refusals of the launcher's own come without one.
TEST_F(GameLaunch, ARefusedStartSaysWhyAndOtherRefusalsHaveNoDetails)
{
    files.addFile("", "quarn.exe");
    OptionValues noGame = typicalLaunch();
    noGame[Option::Game].number = 0;
    launch(noGame);
    OptionValues noPwad = typicalLaunch();
    noPwad[Option::Pwad].number = 1;
    launch(noPwad);
    processes.setFailure(QStringLiteral("The filename or extension is too long."));
    launch(typicalLaunch());

    EXPECT_EQ(events(),
        "message: Error: no game is selected. | message: Error: no PWAD file is selected. | message: Error: "
        "QUARN.EXE could not be started.");
    EXPECT_EQ(recorder.details,
        QStringList({ QString(), QString(), QStringLiteral("The filename or extension is too long.") }));
}

TEST_F(GameLaunch, AFailingPresenceTestCountsAsAMissingEngine)
{
    files.addFile("", "quarn.exe");
    files.setFailing(true);
    launch(typicalLaunch());
    EXPECT_TRUE(processes.starts().empty());
    EXPECT_EQ(events(), "message: Error: QUARN.EXE could not be found.");
}

// A ticked file or demo option with nothing to name starts nothing: the message, then
// the path's finish as after a missing engine. Unticked, greyed and disabled ones ask for
// nothing, and the checks come after the engine and game checks, in this order.
TEST_F(GameLaunch, ATickedOptionWithNothingSelectedStartsNothing)
{
    const QString noPwad = "message: Error: no PWAD file is selected.";
    const QString noPatch = "message: Error: no DeHackEd patch is selected.";
    const QString noDemo = "message: Error: no demo is selected.";
    const QString noName = "message: Error: no demo name is given.";
    using Set = void (*)(OptionValues&);
    struct Case {
        const char* name;
        Set set;
        QString events; // "" when the engine starts
    };
    const Case cases[] = {
        { "PWAD ticked, none selected", [](OptionValues& v) { v[Option::Pwad].number = 1; }, noPwad },
        { "PWAD ticked, one selected",
            [](OptionValues& v) {
                v[Option::Pwad].number = 1;
                v[Option::PwadUse] = { 0, "eternal.wad" };
            },
            "" },
        { "PWAD greyed", [](OptionValues& v) { v[Option::Pwad].number = 2; }, "" },
        { "patch ticked, none selected", [](OptionValues& v) { v[Option::Deh].number = 1; }, noPatch },
        { "patch ticked, one selected",
            [](OptionValues& v) {
                v[Option::Deh].number = 1;
                v[Option::DehUse] = { 0, "fun.deh" };
            },
            "" },
        { "patch greyed", [](OptionValues& v) { v[Option::Deh].number = 2; }, "" },
        { "both missing: the PWAD first",
            [](OptionValues& v) {
                v[Option::Pwad].number = 1;
                v[Option::Deh].number = 1;
            },
            noPwad },
        { "Play Demo, none selected",
            [](OptionValues& v) {
                v[Option::EnabDemo].number = 1;
                v[Option::Op14].number = 1;
            },
            noDemo },
        { "FastDemo, none selected",
            [](OptionValues& v) {
                v[Option::EnabDemo].number = 1;
                v[Option::Op15].number = 1;
            },
            noDemo },
        { "TimeDemo, none selected",
            [](OptionValues& v) {
                v[Option::EnabDemo].number = 1;
                v[Option::Op16].number = 1;
            },
            noDemo },
        { "TimeDemo, one selected",
            [](OptionValues& v) {
                v[Option::EnabDemo].number = 1;
                v[Option::Op16].number = 1;
                v[Option::List3] = { 0, "demo1.lmp" };
            },
            "" },
        { "Record Demo, no name",
            [](OptionValues& v) {
                v[Option::EnabDemo].number = 1;
                v[Option::Op13].number = 1;
            },
            noName },
        { "Record Demo, named",
            [](OptionValues& v) {
                v[Option::EnabDemo].number = 1;
                v[Option::Op13].number = 1;
                v[Option::Text8].text = "run1";
            },
            "" },
        { "Record Demo with demo options disabled", [](OptionValues& v) { v[Option::Op13].number = 1; }, "" },
        { "Play Demo with demo options greyed",
            [](OptionValues& v) {
                v[Option::EnabDemo].number = 2;
                v[Option::Op14].number = 1;
            },
            "" },
        { "demo options on, no mode selected", [](OptionValues& v) { v[Option::EnabDemo].number = 1; }, "" },
        { "patch before demo",
            [](OptionValues& v) {
                v[Option::Deh].number = 1;
                v[Option::EnabDemo].number = 1;
                v[Option::Op14].number = 1;
            },
            noPatch },
        { "close and save after the message",
            [](OptionValues& v) {
                v[Option::Pwad].number = 1;
                v[Option::CloseLauncherOnLaunch].number = 1;
                v[Option::SaveSettingsOnExit].number = 1;
            },
            noPwad + " | save | end" },
        { "close after the message",
            [](OptionValues& v) {
                v[Option::EnabDemo].number = 1;
                v[Option::Op13].number = 1;
                v[Option::CloseLauncherOnLaunch].number = 1;
            },
            noName + " | end" },
        { "a missing game comes first",
            [](OptionValues& v) {
                v[Option::Game].number = 0;
                v[Option::Pwad].number = 1;
            },
            "message: Error: no game is selected." },
    };
    for (const Case& c : cases) {
        FakeFiles caseFiles;
        FakeProcesses caseProcesses;
        RecordingHost caseRecorder;
        caseFiles.addFile("", "quarn.exe");
        OptionValues values = typicalLaunch();
        c.set(values);

        LaunchGame(values, caseFiles, caseProcesses, caseRecorder.host());

        EXPECT_EQ(caseRecorder.events.join(" | "), c.events) << c.name;
        EXPECT_EQ(caseProcesses.starts().size(), c.events.isEmpty() ? 1u : 0u) << c.name;
    }
}

TEST_F(GameLaunch, AMissingEngineIsReportedBeforeAMissingSelection)
{
    OptionValues values = typicalLaunch();
    values[Option::Pwad].number = 1;
    values[Option::Deh].number = 1;
    launch(values);
    EXPECT_EQ(events(), "message: Error: QUARN.EXE could not be found.");
}

} // namespace
} // namespace quarn
