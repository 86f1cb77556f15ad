/*
 * Works on whole keys below HKEY_CURRENT_USER, reads single numbers and holds a lock across the
 * session. The key functions open what they need through Key, whose destructor closes the handle
 * on every return path. SessionLock wraps a named mutex in the same way, taking it in the
 * constructor and giving it back in the destructor.
 */
#include "platform/store_files/registry.h"

#include <qt_windows.h>

namespace quarn::platform::registry {
namespace {

const wchar_t* wide(const QString& text) { return reinterpret_cast<const wchar_t*>(text.utf16()); }

// An open key, closed when it goes.
class Key final {
public:
    Key() = default;
    ~Key()
    {
        if (m_handle)
            RegCloseKey(m_handle);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    // For a Key that holds nothing yet: a second handle written here would replace the first
    // without closing it.
    HKEY* out() { return &m_handle; }
    HKEY get() const { return m_handle; }

private:
    HKEY m_handle = nullptr;
};

bool open(const QString& key, REGSAM access, Key& result)
{
    return RegOpenKeyExW(HKEY_CURRENT_USER, wide(key), 0, access, result.out()) == ERROR_SUCCESS;
}

} // namespace

bool keyExists(const QString& key)
{
    Key handle;
    return open(key, KEY_READ, handle);
}

bool copyKey(const QString& from, const QString& to)
{
    Key target;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, wide(to), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
            nullptr, target.out(), &disposition)
        != ERROR_SUCCESS)
        return false;
    // RegCreateKeyExW also succeeds by opening a key that is there already; only the disposition
    // tells the two apart, and an existing key must not be copied into.
    if (disposition != REG_CREATED_NEW_KEY)
        return false;
    Key source;
    if (!open(from, KEY_READ, source))
        return !keyExists(from);
    return RegCopyTreeW(source.get(), nullptr, target.get()) == ERROR_SUCCESS;
}

bool renameKey(const QString& key, const QString& newName)
{
    Key handle;
    if (!open(key, KEY_ALL_ACCESS, handle))
        return false;
    return RegRenameKey(handle.get(), nullptr, wide(newName)) == ERROR_SUCCESS;
}

bool removeKey(const QString& key)
{
    const LONG result = RegDeleteTreeW(HKEY_CURRENT_USER, wide(key));
    if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND)
        return false;
    // RegDeleteTree empties a key and leaves the key itself to its caller.
    const LONG removed = RegDeleteKeyW(HKEY_CURRENT_USER, wide(key));
    return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND;
}

std::optional<quint64> storedNumber(const QString& key, const QString& name)
{
    Key handle;
    if (!open(key, KEY_QUERY_VALUE, handle))
        return std::nullopt;
    DWORD type = REG_NONE;
    // Room for the widest number, a REG_QWORD. A longer value makes the query fail with
    // ERROR_MORE_DATA and so gives nullopt.
    unsigned char data[8] = {};
    DWORD size = sizeof data;
    if (RegQueryValueExW(handle.get(), wide(name), nullptr, &type, data, &size) != ERROR_SUCCESS)
        return std::nullopt;
    quint64 number = 0;
    if ((type == REG_DWORD && size == 4) || (type == REG_QWORD && size == 8)) {
        // The lowest byte is stored first, so the loop runs from the last byte down: 2C 01 00 00
        // gives 0x12C, which is 300.
        for (DWORD i = size; i-- > 0;)
            number = number << 8 | data[i];
        return number;
    }
    if (type == REG_DWORD_BIG_ENDIAN && size == 4) {
        // Here the highest byte comes first: 00 00 01 2C gives 300 as well.
        for (DWORD i = 0; i < size; ++i)
            number = number << 8 | data[i];
        return number;
    }
    return std::nullopt;
}

// The mutex is created unowned, so a new one and one that exists already are both taken by the
// same wait, which has no time limit.
SessionLock::SessionLock(const QString& name)
    : m_handle(CreateMutexW(nullptr, FALSE, wide(QStringLiteral("Local\\") + name)))
{
    if (!m_handle)
        return;
    const DWORD waited = WaitForSingleObject(m_handle, INFINITE);
    // An abandoned lock's holder ended mid-save; the save that follows repairs what it left.
    m_held = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

SessionLock::~SessionLock()
{
    if (!m_handle)
        return;
    // Windows lets only the owning thread release a mutex, so a SessionLock must be destroyed on
    // the thread that made it.
    if (m_held)
        ReleaseMutex(m_handle);
    CloseHandle(m_handle);
}

} // namespace quarn::platform::registry
