#include "settings/ini_contents.h"

#include "settings/store_text.h"

#include <QMap>
#include <QSettings>

#include <algorithm>

namespace quarn::settings {

namespace {

// A key QSettings can write back under the same name: no empty level ("Startup/" comes
// from a hand-edited line "=x").
bool writableKey(const QString& fullKey) { return !fullKey.split(u'/').contains(QString()); }

} // namespace

std::optional<Parsed> parseFresh(const QString& path)
{
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() == QSettings::AccessError)
        return std::nullopt;
    Parsed parsed;
    parsed.badlyFormed = settings.status() == QSettings::FormatError;
    for (const QString& key : settings.allKeys())
        parsed.contents.append({ key, settings.value(key) });
    return parsed;
}

Contents merged(const Contents& old, const QList<StoreEntry>& entries)
{
    const QString prefix = sectionName() + u'/';
    const auto sectionKey = [&prefix](const QString& fullKey) -> std::optional<QString> {
        if (!fullKey.startsWith(prefix))
            return std::nullopt;
        QString name = fullKey.sliced(prefix.size());
        if (name.contains(u'/'))
            return std::nullopt;
        return name;
    };

    Contents result;
    for (const auto& [key, value] : old) {
        if (!writableKey(key))
            continue;
        result.append({ key, QVariant(textOf(value)) });
    }
    for (const StoreEntry& entry : entries) {
        const QString& key = entry.first;
        const QString& text = entry.second;
        result.removeIf([&](const auto& item) {
            const std::optional<QString> name = sectionKey(item.first);
            return name && sameKey(*name, key);
        });
        result.append({ prefix + key, QVariant(text) });
    }
    return result;
}

bool sameContents(const Contents& found, const Contents& wanted)
{
    if (found.size() != wanted.size())
        return false;
    QMap<QString, QVariant> byKey;
    for (const auto& [key, value] : found)
        byKey.insert(key, value);
    for (const auto& [key, value] : wanted) {
        const auto it = byKey.constFind(key);
        if (it == byKey.cend() || *it != value)
            return false;
    }
    return true;
}

Contents withoutForeignKeys(const Contents& wanted, const QList<StoreEntry>& entries)
{
    const QString prefix = sectionName() + u'/';
    Contents ours;
    for (const auto& item : wanted) {
        const bool written = std::any_of(entries.cbegin(), entries.cend(),
            [&](const StoreEntry& entry) { return item.first == prefix + entry.first; });
        if (written)
            ours.append(item);
    }
    return ours;
}

} // namespace quarn::settings
