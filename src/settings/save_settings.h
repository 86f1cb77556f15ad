#pragma once

#include "core/launch_options.h"
#include "settings/settings_store.h"

namespace quarn::settings {

// What the window tells the user when SaveAllSettings was refused.
inline constexpr char kSaveFailedMessage[] = "Error: the settings could not be saved.";

// The writes of a full save, in order: 50 entries, 51 or 52 when PWAD or DEH is on
// (PWADUSE and DEHUSE are written only then, so an earlier save's value survives).
QList<StoreEntry> settingsEntries(const OptionValues& values);

// Saves every option as one atomic replacement of the store. false when it was refused,
// with the system's reason where it gave one.
WriteResult SaveAllSettings(const OptionValues& values, SettingsStore& store);

// How a value of each kind is written: "1"/"0" for switches (greyed is "0") and choices,
// decimal positions, texts unchanged.
QString encodeValue(OptionKind kind, const OptionValue& value);

} // namespace quarn::settings
