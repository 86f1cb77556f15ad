#pragma once

#include "core/launch_options.h"
#include "platform/files/files.h"
#include "platform/processes/processes.h"
#include "platform/system.h"

#include <functional>

namespace quarn {

// What a launch asks of the window around it.
struct LaunchHost {
    // Modal, OK only, titled "Quarn Launcher"; details, when not empty, is the box's
    // informative text below the message.
    std::function<void(const QString& message, const QString& details)> showMessage;
    std::function<void()> saveAllSettings;
    std::function<void()> endAtOnce; // ends the launcher without its termination step
};

inline constexpr auto kEngineProgram = "quarn.exe";

// The messages of a launch that starts nothing.
inline constexpr auto kEngineNotFoundMessage = "Error: QUARN.EXE could not be found.";
inline constexpr auto kNoGameSelectedMessage = "Error: no game is selected.";
inline constexpr auto kEngineNotStartedMessage = "Error: QUARN.EXE could not be started.";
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
// first when asked) according to CloseLauncherOnLaunch and SaveSettingsOnExit.
void LaunchGame(const OptionValues& values, const platform::Files& files, platform::Processes& processes,
    const LaunchHost& host);

} // namespace quarn
