#include "settings/ini_contents.h"

#include "settings/store_text.h"
#include "util/file_names.h"

#include <QMap>
#include <QSettings>

#include <algorithm>

namespace quarn::settings {

namespace {

// A key QSettings can write back under the same name: no empty level ("Startup/" comes
// from a hand-edited line "=x").
bool writableKey(const QString& fullKey) { return !fullKey.split(u'/').contains(QString()); }

// Whether a line that Qt reads as a section header ("[" after any blanks, up to the first
// "]" or the line's end) names its section in bytes that hold a NUL or are not UTF-8.
bool hasUnreadableSectionHeader(const QByteArray& bytes)
{
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        qsizetype at = start;
        while (at < end && (bytes[at] == ' ' || bytes[at] == '\t'))
            ++at;
        if (at < end && bytes[at] == '[') {
            const QByteArrayView line(bytes.constData() + at + 1, end - at - 1);
            const qsizetype close = line.indexOf(']');
            const QByteArrayView name = close < 0 ? line : line.first(close);
            if (name.contains('\0') || !platform::isLosslessName(std::string_view(name.data(), name.size())))
                return true;
        }
        start = end + 1;
    }
    return false;
}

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

bool isUnusableStore(const QByteArray& bytes, const QStringList& keys)
{
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff"))
        return true;
    if (std::any_of(keys.cbegin(), keys.cend(), [](const QString& key) { return key.contains(QChar(0)); }))
        return true;
    return hasUnreadableSectionHeader(bytes);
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
    return std::ranges::all_of(wanted, [&byKey](const auto& item) {
        const auto it = byKey.constFind(item.first);
        return it != byKey.cend() && *it == item.second;
    });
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
