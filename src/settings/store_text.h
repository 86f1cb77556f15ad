#pragma once

// What both back ends make of the values and keys Qt hands them.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace quarn::settings {

// The section every key lives in, below the application "Velmarun".
inline QString sectionName() { return QStringLiteral("Startup"); }

// Qt reads an unquoted comma of a hand-edited value as a list separator; the store gives
// such a value back as its items joined by commas rather than as an empty text.
QString textOf(const QVariant& value);

bool sameKey(const QString& a, const QString& b);

// The spelling under which key is stored among keys: the same letters first, otherwise
// the first spelling that differs only in letter case.
std::optional<QString> storedSpelling(const QStringList& keys, const QString& key);

} // namespace quarn::settings
