#pragma once

#include "platform/store_files/store_files.h"
#include "settings/store_back_end.h"

namespace quarn::settings {

// Replaces the INI file's store by one with the entries written over it, as
// SettingsStore::write tells, or gives the reason it was refused.
WriteResult writeIniFile(const QString& iniFile, const QList<StoreEntry>& entries,
    const platform::StoreFiles& files, UnreadableStore unreadableStore);

} // namespace quarn::settings
