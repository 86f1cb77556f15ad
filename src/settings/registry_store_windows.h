#pragma once

// The store as a registry key under HKEY_CURRENT_USER, the user's store on Windows.
//
// The registry finds value names regardless of letter case by itself. A save writes a
// fresh copy of the section, "Startup.new", and swaps it in by two renames, so a refused
// write leaves the section as it was. A save cut short between the renames leaves the old
// section as "Startup.old" and none under its own name: readers then read the old one, and
// the next save puts it back before it starts.

#include "settings/store_back_end.h"

namespace quarn::settings {

class RegistryStore final : public StoreBackEnd {
public:
    // The store under HKEY_CURRENT_USER\<key> ("Software\\Velmarun" is the user's); tests
    // use keys of their own.
    explicit RegistryStore(QString key);

    std::optional<QString> read(const QString& key) const override;
    WriteResult write(const QList<StoreEntry>& entries, UnreadableStore unreadable) override;

private:
    QString m_key;
};

} // namespace quarn::settings
