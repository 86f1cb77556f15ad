#include "settings/program_end.h"

#include "settings/save_settings.h"

namespace quarn::settings {

bool savesOnExit(const OptionValues& values) { return values.on(Option::SaveSettingsOnExit); }

bool writeTerminationKey(const OptionValues& values, SettingsStore& store)
{
    // The window showed the defaults of a store it could not read: writing its PWAD over
    // that store would replace what the user saved with a default.
    return bool(
        store.write({ { keyOf(Option::Pwad), encodeValue(OptionKind::Switch, values[Option::Pwad]) } },
            UnreadableStore::Keep));
}

} // namespace quarn::settings
