#pragma once

// "Reset to Defaults": puts the game, level and skill lists, the play and configuration
// switches with their texts and the screen-size and bit-depth choices back to their reset
// values from the option table. Everything without a reset value (the demo options, the
// two behaviour switches, file selections, folders) is left as it is; the store is not
// touched.

#include "settings/option_controls.h"

namespace quarn::settings {

void resetToDefaults(OptionControls& controls);

} // namespace quarn::settings
