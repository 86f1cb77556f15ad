#pragma once

// The main window's load step: builds the game and skill lists, restores every option from
// the store and fills the savegame slot list, before the window is first shown. It only
// reads the store, reports nothing, and a step that fails is skipped while the rest runs.

#include "core/game_catalogue.h"
#include "core/launch_options.h"
#include "platform/files/files.h"
#include "settings/option_controls.h"
#include "settings/settings_store.h"

#include <vector>

namespace quarn::settings {

// The load step with the games whose IWAD files are in the game folder.
void runStartup(OptionControls& controls, const SettingsStore& store, const GameCatalogue::Presence& present);
// The same, with the presence read from files there and then.
void runStartup(OptionControls& controls, const SettingsStore& store, const platform::Files& files);

// Which of the six games have their IWAD file in the game folder (the current folder), in
// the catalogue's order: one reading of the folder for all six. The window runs it off its
// thread, as the game folder may be on a share that stops answering.
GameCatalogue::Presence presentGames(const platform::Files& files);

// The stored text of an option as the startup reads it: its load default when absent, ""
// when the read fails. The window reads the stored folders with it before the startup, to
// have them read while it is being built.
QString storedText(const SettingsStore& store, Option option);
// The stored position of a file list's file (PWADUSE, DEHUSE, LIST3) as a number, its load
// default when absent and -1, none, when the text gives no position: what a save writes
// back for a list whose folder could not be read.
int storedFilePosition(const SettingsStore& store, Option option);

// The order in which the startup applies the switches with their texts (PWAD to
// SaveSettingsOnExit) and then the choices with their texts (OP1 to OP16), taken from the
// option table. The order matters: a later member of a group wins, and PWAD and DEH must
// be applied before their file selections are.
std::vector<Option> startupSwitchOrder();
std::vector<Option> startupChoiceOrder();

} // namespace quarn::settings
