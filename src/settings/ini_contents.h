#pragma once

// The keys and values of an INI file as QSettings reads and writes them, and the store a
// write makes of them.

#include "settings/store_back_end.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

namespace quarn::settings {

using Contents = QList<std::pair<QString, QVariant>>; // full key ("Startup/GAME"), value

// Every key and value of an INI file.
struct Parsed {
    Contents contents;
    bool badlyFormed = false; // Qt reported the file badly formed
};

// The INI file at path, read by a QSettings of its own; nullopt when it cannot be opened.
// The path must be one this process has never opened before (see ini_write.cpp).
std::optional<Parsed> parseFresh(const QString& path);

// Whether a store is past using: written as UTF-16 (with a byte-order mark or without),
// with a NUL in a key, or with a section header whose name is not UTF-8. Qt reads no key
// of such a file as it was meant, and a rewrite would carry its keys on mangled, so it
// reads as no store at all and the next write keeps it aside as it was. keys are its keys
// as QSettings read them.
bool isUnusableStore(const QByteArray& bytes, const QStringList& keys);

// The store's keys after the write: everything kept, the section's values as the text the
// store reads, and each entry replacing every spelling of its key.
Contents merged(const Contents& old, const QList<StoreEntry>& entries);

// Whether found holds the keys and values of wanted, no more and no fewer.
bool sameContents(const Contents& found, const Contents& wanted);

// The keys of the section that entries write, without anything else the store held.
Contents withoutForeignKeys(const Contents& wanted, const QList<StoreEntry>& entries);

} // namespace quarn::settings
