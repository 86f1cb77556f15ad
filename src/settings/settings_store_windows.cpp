#include "settings/registry_store_windows.h"
#include "settings/settings_store.h"

namespace quarn::settings {

// The user's store on Windows is the registry key HKEY_CURRENT_USER\Software\Velmarun.
SettingsStore::SettingsStore()
    : SettingsStore(std::make_unique<RegistryStore>(QStringLiteral("Software\\Velmarun")))
{
}

QString SettingsStore::defaultIniFile() { return {}; }

} // namespace quarn::settings
