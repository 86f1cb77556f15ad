#include "settings/program_end.h"

#include "settings/save_settings.h"

namespace quarn::settings {

bool SavesOnExit(const OptionValues& values)
{
    return values.on(Option::SaveSettingsOnExit);
}

bool WriteTerminationKey(const OptionValues& values, SettingsStore& store)
{
    return store.write({ { keyOf(Option::Pwad), EncodeValue(OptionKind::Switch, values[Option::Pwad]) } });
}

} // namespace quarn::settings
