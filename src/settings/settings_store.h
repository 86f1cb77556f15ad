#pragma once

// The per-user settings store: application "Velmarun", section "Startup", one text value
// per key. Keys are found regardless of letter case ("Game" written, "GAME" read). On
// Unix it is the INI file $XDG_CONFIG_HOME/Velmarun.ini, on Windows the registry key
// HKEY_CURRENT_USER\Software\Velmarun\Startup.

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace quarn::settings {

using StoreEntry = std::pair<QString, QString>; // key, text

class SettingsStore {
public:
    // The user's store.
    SettingsStore();
    // A store in the given INI file; tests use it so they never touch the user's store.
    explicit SettingsStore(QString iniFile);
#ifdef Q_OS_WIN
    // A store under the registry key HKEY_CURRENT_USER\<key> ("Software\\Velmarun" is the
    // user's); tests use keys of their own.
    static SettingsStore inRegistry(QString key);
    QString registryKey() const { return m_registryKey; }
#endif

    // $XDG_CONFIG_HOME/Velmarun.ini, ~/.config/Velmarun.ini when the variable is unset.
    // Empty on Windows, where the user's store is the registry.
    static QString defaultIniFile();
    QString iniFile() const { return m_iniFile; }

    // Where a badly formed INI file is kept before the first write replaces it.
    static QString badCopyOf(const QString& iniFile) { return iniFile + QStringLiteral(".bad"); }

    // The stored text of key, found regardless of letter case, or defaultText when the
    // key is absent. A stored empty text comes back empty.
    QString read(const QString& key, const QString& defaultText) const;

    // Writes the entries, in order, as one replacement of the whole store: either every
    // entry reaches the disk or the store stays as it was. An entry replaces any spelling
    // of its key already stored. false when the store refused the write.
    bool write(const QList<StoreEntry>& entries);

private:
    // The section's keys and texts as the file held them at the first read since the last
    // write. Read once, under a name Qt has never cached: Qt's cache of INI files trusts an
    // unchanged size and modification time, which a rewrite within a millisecond keeps.
    const QList<StoreEntry>& section() const;

    QString m_iniFile; // empty: the registry key below, or no store at all
#ifdef Q_OS_WIN
    QString m_registryKey; // under HKEY_CURRENT_USER; empty: the INI file
#endif
    mutable std::optional<QList<StoreEntry>> m_section;
};

} // namespace quarn::settings
