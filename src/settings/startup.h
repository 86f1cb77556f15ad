#pragma once

// The main window's load step: builds the game and skill lists, restores every option from
// the settings stored and fills the savegame slot list, before the window is first shown.
// It reports nothing, and a step that fails is skipped while the rest runs.

#include "core/game_catalogue.h"
#include "core/launch_options.h"
#include "platform/files/files.h"
#include "settings/option_controls.h"
#include "settings/stored_settings.h"

#include <vector>

namespace quarn::settings {

// Applies stored, read once as the window is made (StoredSettings::read), one step after
// another in the load step's order, with the games whose IWAD files are in the game folder.
void runStartup(
    OptionControls& controls, const StoredSettings& stored, const GameCatalogue::Presence& present);
// The same, with the presence read from files there and then.
void runStartup(OptionControls& controls, const StoredSettings& stored, const platform::Files& files);

// Which of the six games have their IWAD file in the game folder (the current folder), in
// the catalogue's order: one reading of the folder for all six. The window runs it off its
// thread, as the game folder may be on a share that stops answering.
GameCatalogue::Presence presentGames(const platform::Files& files);

// The order in which the startup applies the switches with their texts (PWAD to
// SaveSettingsOnExit) and then the choices with their texts (OP1 to OP16), taken from the
// option table. The order matters: a later member of a group wins, and PWAD and DEH must
// be applied before their file selections are.
std::vector<Option> startupSwitchOrder();
std::vector<Option> startupChoiceOrder();

} // namespace quarn::settings
