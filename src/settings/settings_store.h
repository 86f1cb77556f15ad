#pragma once

// The per-user settings store: application "Velmarun", section "Startup", one text value
// per key. Keys are found regardless of letter case ("Game" written, "GAME" read). On
// Unix it is the INI file $XDG_CONFIG_HOME/Velmarun.ini, on Windows the registry key
// HKEY_CURRENT_USER\Software\Velmarun\Startup.

#include "platform/store_files/store_files.h"
#include "settings/ini_store.h"
#include "settings/store_back_end.h"

#include <QList>
#include <QString>

#include <memory>

namespace quarn::platform {
class UserAccount;
}

namespace quarn::settings {

class SettingsStore {
public:
    // The user's store.
    SettingsStore();
    // A store in the given INI file; tests use it so they never touch the user's store,
    // and may hand in file access that fails. An empty name is no store at all: it reads
    // as empty and refuses every write.
    explicit SettingsStore(QString iniFile, const platform::StoreFiles& files = platform::localStoreFiles());
    // A store kept by the given back end.
    explicit SettingsStore(std::unique_ptr<StoreBackEnd> backEnd);

    // The largest store file read; a longer one counts as badly formed.
    static constexpr qint64 kMaxFileSize = IniStore::kMaxFileSize;

    // The user's INI file, Velmarun.ini in the account's configuration folder
    // ($XDG_CONFIG_HOME, else ~/.config). Empty on Windows, where the user's store is the
    // registry, and where the account has no such folder or its name is not valid UTF-8.
    static QString defaultIniFile();
    static QString defaultIniFile(const platform::UserAccount& account);

    // Where a badly formed INI file is kept before the first write replaces it (see
    // IniStore::badCopyOf).
    static QString badCopyOf(const QString& iniFile, int number = 1)
    {
        return IniStore::badCopyOf(iniFile, number);
    }

    // The stored text of key, found regardless of letter case, or defaultText when the
    // key is absent. A stored empty text comes back empty.
    QString read(const QString& key, const QString& defaultText) const;

    // Writes the entries, in order, as one replacement of the whole store: either every
    // entry reaches the disk or the store stays as it was. An entry replaces any spelling
    // of its key already stored. false when the store refused the write, with the system's
    // reason where it gave one.
    //
    // The INI file is replaced only where its name leads, after every link, to a regular
    // file or to nothing; a folder, a device or a FIFO there is refused and left alone.
    // With Keep, a store that was unreadable at the last read, or is now, is refused too.
    // While another launcher writes, the write waits a few seconds, letting the program's
    // windows paint (but taking no clicks or keys), and then gives up.
    WriteResult write(
        const QList<StoreEntry>& entries, UnreadableStore unreadable = UnreadableStore::MoveAside);

private:
    std::unique_ptr<StoreBackEnd> m_backEnd; // null: no store at all
};

} // namespace quarn::settings
