#pragma once

#include "core/launch_options.h"
#include "settings/settings_store.h"

#include <array>
#include <string_view>

namespace quarn::settings {

// What the window tells the user when SaveAllSettings was refused.
inline constexpr char kSaveFailedMessage[] = "Error: the settings could not be saved.";

// The name of the file selected in each file list, "" for none. A stored position names
// another file as soon as one is added to or taken from the folder; the startup selects by
// these names where the folder still holds the file. They are written after every option
// key, in this order, each on the same condition as its list's position key, so that a
// store that never had them starts as it always did.
struct FileNameKey {
    Option list;
    std::string_view key;
};
inline constexpr std::array<FileNameKey, 3> kFileNameKeys { {
    { Option::PwadUse, "PWADFILE" },
    { Option::DehUse, "DEHFILE" },
    { Option::List3, "DEMOFILE" },
} };
QString fileNameKeyOf(Option list);

// The writes of a full save, in order: the 50 option keys, 51 or 52 when PWAD or DEH is
// on (PWADUSE and DEHUSE are written only then, so an earlier save's value survives), then
// the file names: DEMOFILE always, PWADFILE and DEHFILE with PWADUSE and DEHUSE.
QList<StoreEntry> settingsEntries(const OptionValues& values);

// Saves every option as one atomic replacement of the store. false when it was refused,
// with the system's reason where it gave one.
WriteResult SaveAllSettings(const OptionValues& values, SettingsStore& store);

// How a value of each kind is written: "1"/"0" for switches (greyed is "0") and choices,
// decimal positions, texts unchanged.
QString encodeValue(OptionKind kind, const OptionValue& value);

} // namespace quarn::settings
