#pragma once

#include "core/launch_options.h"
#include "platform/files/files.h"
#include "platform/processes/processes.h"
#include "platform/system.h"

#include <functional>
#include <memory>

namespace quarn {

// What a launch asks of the window around it.
struct LaunchHost {
    // Modal, OK only, titled "Quarn Launcher"; details, when not empty, is the box's
    // informative text below the message.
    std::function<void(const QString& message, const QString& details)> showMessage;
    std::function<void()> saveAllSettings;
    std::function<void()> endAtOnce; // ends the launcher without its termination step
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

// The "Launch Game" action: builds the command line, starts "quarn.exe" from the current
// folder when it is there (or says why not), then stays, or ends the launcher (saving
// first when asked) according to CloseLauncherOnLaunch and SaveSettingsOnExit. The
// presence test and the start run off the window's thread, waited for no longer than the
// files' read bound: the game folder may be on a share that stops answering.
void LaunchGame(const OptionValues& values, const LaunchServices& services, const LaunchHost& host);

} // namespace quarn
