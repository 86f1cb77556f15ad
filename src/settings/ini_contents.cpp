#include "settings/ini_contents.h"

#include "settings/store_text.h"
#include "util/file_names.h"

#include <QMap>

#include <algorithm>

namespace quarn::settings {

namespace {

// Whether a line read as a section header ("[" after any blanks, up to the first "]" or
// the line's end) names its section in bytes that hold a NUL or are not UTF-8.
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
            // For "  [Startup]x" the view starts after the bracket and the name is "Startup";
            // without a closing bracket it is the rest of the line.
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

// A key of the store's own: one level, not empty.
bool isStoreKey(const QString& key) { return !key.isEmpty() && !key.contains(u'/'); }

bool isStoreSection(const IniSection& section) { return section.name == sectionName(); }

} // namespace

QList<StoreEntry> storeSection(const IniFile& file)
{
    QMap<QString, QString> byKey;
    for (const IniSection& section : file.sections)
        if (isStoreSection(section))
            for (const IniEntry& entry : section.entries)
                if (isStoreKey(entry.key))
                    byKey.insert(entry.key, entry.text);
    QList<StoreEntry> entries;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        entries.append({ it.key(), it.value() });
    return entries;
}

bool isUnusableStore(const QByteArray& bytes, const IniFile& file)
{
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff"))
        return true;
    for (const IniSection& section : file.sections)
        if (std::any_of(section.entries.cbegin(), section.entries.cend(),
                [](const IniEntry& entry) { return entry.key.contains(QChar(0)); }))
            return true;
    return hasUnreadableSectionHeader(bytes);
}

IniFile merged(IniFile old, const QList<StoreEntry>& entries)
{
    old.badlyFormed = false;
    for (IniSection& section : old.sections) {
        // A header without its "]" is written anew, whole; one without a name as "[]", so that
        // its keys do not join the lines before the first header.
        if (!section.header.contains(']'))
            section.header = section.name.isEmpty() ? QByteArray("[]") : QByteArray();
        if (!isStoreSection(section))
            continue;
        section.entries.removeIf([&entries](const IniEntry& stored) {
            return std::any_of(entries.cbegin(), entries.cend(),
                [&stored](const StoreEntry& entry) { return sameKey(stored.key, entry.first); });
        });
        // The section's other keys keep the text the store reads, which a hand-edited list
        // of items would not be to another reader.
        for (IniEntry& entry : section.entries)
            if (isStoreKey(entry.key))
                entry = iniEntry(entry.key, entry.text);
    }
    auto ours = std::find_if(old.sections.begin(), old.sections.end(), isStoreSection);
    if (ours == old.sections.end()) {
        old.sections.append(IniSection { sectionName(), {}, {} });
        ours = old.sections.end() - 1;
    }
    for (const StoreEntry& entry : entries) {
        ours->entries.removeIf(
            [&entry](const IniEntry& written) { return sameKey(written.key, entry.first); });
        ours->entries.append(iniEntry(entry.first, entry.second));
    }
    return old;
}

bool sameContents(const IniFile& found, const IniFile& wanted)
{
    const auto sameEntry
        = [](const IniEntry& a, const IniEntry& b) { return a.key == b.key && a.text == b.text; };
    const auto sameSection = [&sameEntry](const IniSection& a, const IniSection& b) {
        return a.name == b.name && std::ranges::equal(a.entries, b.entries, sameEntry);
    };
    // A section without entries and without a header of its own leaves no trace.
    const auto written = [](const IniFile& file) {
        QList<IniSection> sections = file.sections;
        sections.removeIf([](const IniSection& s) { return s.header.isEmpty() && s.entries.isEmpty(); });
        return sections;
    };
    return !found.badlyFormed && std::ranges::equal(written(found), written(wanted), sameSection);
}

IniFile withoutForeignKeys(const IniFile& wanted, const QList<StoreEntry>& entries)
{
    IniFile ours;
    for (const IniSection& section : wanted.sections) {
        if (!isStoreSection(section))
            continue;
        IniSection kept { section.name, {}, {} };
        for (const IniEntry& entry : section.entries)
            if (std::any_of(entries.cbegin(), entries.cend(),
                    [&entry](const StoreEntry& written) { return entry.key == written.first; }))
                kept.entries.append(entry);
        if (!kept.entries.isEmpty())
            ours.sections.append(kept);
    }
    return ours;
}

} // namespace quarn::settings
