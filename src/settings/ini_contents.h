#pragma once

// What the store makes of an INI file: the section it reads, whether the file is past
// using, and the file a write makes of it.

#include "settings/ini_format.h"
#include "settings/store_back_end.h"

#include <QByteArray>
#include <QList>

namespace quarn::settings {

// The keys of section [Startup] and their texts, each key once (its last line counts), in
// the order of their names.
QList<StoreEntry> storeSection(const IniFile& file);

// Whether a store is past using: written as UTF-16 (with a byte-order mark or without),
// with a NUL in a key, or with a section header whose name is not UTF-8. No key of such a
// file reads as it was meant, and a rewrite would carry its keys on mangled, so it reads as
// no store at all and the next write keeps it aside as it was.
bool isUnusableStore(const QByteArray& bytes, const IniFile& file);

// The file after the write: every other line kept as it was spelled, and each entry
// replacing every spelling of its key in [Startup].
IniFile merged(IniFile old, const QList<StoreEntry>& entries);

// Whether found holds the sections, keys and texts of wanted, in the same order.
bool sameContents(const IniFile& found, const IniFile& wanted);

// wanted with only the keys that entries write.
IniFile withoutForeignKeys(const IniFile& wanted, const QList<StoreEntry>& entries);

} // namespace quarn::settings
