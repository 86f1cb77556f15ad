#pragma once

#include "core/command_line.h"
#include "core/launch_options.h"
#include "platform/files/files.h"
#include "platform/processes/processes.h"
#include "platform/system.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quarn {

// What a launch asks of the window around it.
struct LaunchHost {
    // Modal, OK only, titled "Quarn Launcher"; details, when not empty, is the box's
    // informative text below the message.
    std::function<void(const QString& message, const QString& details)> showMessage;
    std::function<void()> saveAllSettings;
    std::function<void()> endAtOnce; // ends the launcher without its termination step
    // The file the engine's output goes to; "" leaves it the launcher's own.
    QString engineLog {};
    // A start that failed soon after it began, while the launcher stays open: modal, like
    // showMessage, and able to open engineLog. Called from the event loop, after
    // LaunchGame has returned.
    std::function<void(const QString& message, const QString& details)> showEngineFailure {};
};

// A launch that starts nothing, and why.
struct LaunchRefusal {
    QString message;
    QString details;
};

// The services a launch goes through. They are shared: a presence test or a start that has
// not come back by the bound goes on, on a thread of its own, holding on to them.
struct LaunchServices {
    std::shared_ptr<const platform::Files> files;
    std::shared_ptr<platform::Processes> processes;
};

inline constexpr auto kEngineProgram = "quarn.exe";

// The messages of a launch that starts nothing.
inline constexpr auto kEngineNotFoundMessage = "Error: QUARN.EXE could not be found.";
inline constexpr auto kNoGameSelectedMessage = "Error: no game is selected.";
inline constexpr auto kEngineNotStartedMessage = "Error: QUARN.EXE could not be started.";
// When the game folder has not answered the presence test or the start by the bound; below
// it, how long the launcher waited (%1, seconds) for which folder (%2).
inline constexpr auto kNoAnswerMessage = "Error: the game folder did not answer in time.";
inline constexpr auto kNoAnswerDetails = "The launcher waited %1 seconds for its game folder:\n%2\n\n"
                                         "If the folder answers later, the game may still start.";
// A ticked file or demo option whose file or name is missing would hand the engine a bare
// folder or an empty name, which it rejects where the user never sees it.
inline constexpr auto kNoPwadMessage = "Error: no PWAD file is selected.";
inline constexpr auto kNoPatchMessage = "Error: no DeHackEd patch is selected.";
inline constexpr auto kNoDemoMessage = "Error: no demo is selected.";
inline constexpr auto kNoDemoNameMessage = "Error: no demo name is given.";
// Below the missing-engine message: where it looked (%1, the current folder, which is the
// game folder), followed by how a user of this system starts the launcher for another one.
inline constexpr auto kEngineNotFoundPlace = "The launcher looked for quarn.exe in its game folder:\n%1";

// A start that ends within this time of its beginning, by a status other than 0 or a
// signal, is reported while the launcher stays open.
inline constexpr std::chrono::seconds kEarlyEndWindow { 5 };
// %1: how it ended, in the platform's words ("ended with status 3").
inline constexpr auto kEngineFailedMessage = "Error: QUARN.EXE %1 within 5 seconds of its start.";
inline constexpr int kReportedOutputLines = 10;
// The terminal the launcher was started from shows none of the engine's output.
inline constexpr auto kOutputGoesToNotice = "quarn-launcher: the output of quarn.exe goes to %1";

// Why a launch of these values would start nothing (no engine, no game, a ticked option
// without its file or name), or nullopt when it would start the engine.
std::optional<LaunchRefusal> launchRefusal(
    const OptionValues& values, const CommandLine& commandLine, const platform::Files& files);

// The last count lines of a program's output, line ends removed.
QStringList lastLines(const QByteArray& output, int count);

// The message and details of a start that ended early; nullopt for an end that is no
// failure (status 0).
std::optional<LaunchRefusal> earlyEndReport(
    const platform::ProgramEnd& end, const CommandLine& commandLine, const QString& engineLog);

// The "Launch Game" action: builds the command line, starts "quarn.exe" from the current
// folder when it is there (or says why not), then stays, or ends the launcher (saving
// first when asked) according to CloseLauncherOnLaunch and SaveSettingsOnExit. The
// presence test and the start run off the window's thread, waited for no longer than the
// files' read bound: the game folder may be on a share that stops answering.
void LaunchGame(const OptionValues& values, const LaunchServices& services, const LaunchHost& host);

} // namespace quarn
