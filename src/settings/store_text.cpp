/*
 * Turns stored values into plain text and finds a key among stored spellings that may differ in
 * letter case.
 */
#include "settings/store_text.h"

namespace quarn::settings {

QString textOf(const QVariant& value)
{
    // QVariant::toString() gives an empty text for a list of two items, so "a" and "b" become
    // "a,b" here.
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

bool sameKey(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

std::optional<QString> storedSpelling(const QStringList& keys, const QString& key)
{
    if (keys.contains(key))
        return key;
    for (const QString& stored : keys)
        if (sameKey(stored, key))
            return stored;
    return std::nullopt;
}

} // namespace quarn::settings
