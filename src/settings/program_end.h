#pragma once

// The two decisions of the program's end that do not depend on widgets. "Exit" saves every
// option first only when "Save Settings on exit" is exactly 1 (greyed does not count), then
// ends at once. Closing the main window through its frame writes PWAD alone, whatever
// "Save Settings on exit" holds; every other change of the run is then lost.

#include "core/launch_options.h"
#include "settings/settings_store.h"

namespace quarn::settings {

bool savesOnExit(const OptionValues& values);

// Writes PWAD alone, "1" when "Use Custom PWAD" is 1 and "0" otherwise. A store that was
// there but could not be read at the startup, or cannot be now, is left as it is. false
// when the write was refused or left out.
bool writeTerminationKey(const OptionValues& values, SettingsStore& store);

} // namespace quarn::settings
