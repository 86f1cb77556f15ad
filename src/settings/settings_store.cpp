/*
 * Forwards reads and writes to one back end chosen at construction; with none, reads give the
 * caller's default and writes are refused.
 */
#include "settings/settings_store.h"

#include "platform/program/user_account.h"

namespace quarn::settings {

SettingsStore::SettingsStore(QString iniFile, const platform::StoreFiles& files)
{
    if (!iniFile.isEmpty())
        m_backEnd = std::make_unique<IniStore>(std::move(iniFile), files);
}

SettingsStore::SettingsStore(std::unique_ptr<StoreBackEnd> backEnd)
    : m_backEnd(std::move(backEnd))
{
}

QString SettingsStore::defaultIniFile(const platform::UserAccount& account)
{
    const QString folder = platform::configFolder(account);
    // Without this test an empty folder would give "/Velmarun.ini", a file in the root directory.
    if (folder.isEmpty())
        return {};
    return folder + QStringLiteral("/Velmarun.ini");
}

QString SettingsStore::read(const QString& key, const QString& defaultText) const
{
    if (!m_backEnd)
        return defaultText;
    // Only an absent key (nullopt) takes the default; a stored empty text is a value.
    return m_backEnd->read(key).value_or(defaultText);
}

WriteResult SettingsStore::write(const QList<StoreEntry>& entries, UnreadableStore unreadable)
{
    if (!m_backEnd)
        return false;
    return m_backEnd->write(entries, unreadable);
}

} // namespace quarn::settings
