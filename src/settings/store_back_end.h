#pragma once

// One way of keeping the store's section on a system: the INI file or the registry key.

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace quarn::settings {

using StoreEntry = std::pair<QString, QString>; // key, text

// What a write does with a store file that is there but cannot be read now.
enum class UnreadableStore {
    MoveAside, // keep it under the .bad name and write a whole new store
    Keep,      // refuse the write: a write of one key must not replace what it could not read
};

class StoreBackEnd {
public:
    virtual ~StoreBackEnd() = default;

    // The stored text of key, found regardless of letter case; nullopt when it is absent.
    virtual std::optional<QString> read(const QString& key) const = 0;

    // Writes the entries, in order, as one replacement of the whole section (see
    // SettingsStore::write). false when the store refused the write.
    virtual bool write(const QList<StoreEntry>& entries, UnreadableStore unreadable) = 0;
};

} // namespace quarn::settings
