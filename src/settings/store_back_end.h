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

// What became of a write: done, or refused, with the system's reason where it gave one.
struct WriteResult {
    WriteResult(bool written) // NOLINT(google-explicit-constructor): a plain refusal gives no reason
        : done(written)
    {
    }
    static WriteResult refused(QString reason)
    {
        WriteResult result(false);
        result.reason = std::move(reason);
        return result;
    }
    explicit operator bool() const { return done; }

    bool done = false;
    QString reason; // in the system's words ("No space left on device"); "" when it gave none
};

class StoreBackEnd {
public:
    virtual ~StoreBackEnd() = default;

    // The stored text of key, found regardless of letter case; nullopt when it is absent.
    virtual std::optional<QString> read(const QString& key) const = 0;

    // Writes the entries, in order, as one replacement of the whole section (see
    // SettingsStore::write). false when the store refused the write.
    virtual WriteResult write(const QList<StoreEntry>& entries, UnreadableStore unreadable) = 0;
};

} // namespace quarn::settings
