#include "platform/program/user_account.h"
#include "settings/settings_store.h"

namespace quarn::settings {

// The user's store on Unix is the INI file in the account's configuration folder.
SettingsStore::SettingsStore()
    : SettingsStore(defaultIniFile())
{
}

QString SettingsStore::defaultIniFile() { return defaultIniFile(platform::localUserAccount()); }

} // namespace quarn::settings
