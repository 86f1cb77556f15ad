#pragma once

// Keys of the Windows registry under HKEY_CURRENT_USER, named by their paths below it
// ("Software\\Velmarun\\Startup"), for what QSettings cannot do: copy, rename and remove a
// whole key. Windows only.

#include <QString>

#include <optional>

namespace quarn::platform::registry {

bool keyExists(const QString& key);
// Creates to as a copy of from with its values and subkeys; to is created empty when from
// does not exist. false when to exists already or cannot be made.
bool copyKey(const QString& from, const QString& to);
// Renames key, keeping its parent; one step of the registry, so a reader sees the key under
// the one name or the other. false when newName is taken.
bool renameKey(const QString& key, const QString& newName);
// Removes key with everything under it; true when it is gone, also when it never was.
bool removeKey(const QString& key);

// The number a REG_DWORD, REG_DWORD_BIG_ENDIAN or REG_QWORD value named name under key
// holds, taken as unsigned as the registry means it; nullopt for a value of another type
// or none. (QSettings gives such values back as signed numbers.)
std::optional<quint64> storedNumber(const QString& key, const QString& name);

// Held by one process at a time across the user's session; the system lets go of it when
// its holder ends, however it ends.
class SessionLock final {
public:
    explicit SessionLock(const QString& name);
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;
    bool held() const { return m_held; }

private:
    void* m_handle = nullptr;
    bool m_held = false;
};

} // namespace quarn::platform::registry
