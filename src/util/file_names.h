#pragma once

// What the file listing does with names once it has read them from a folder, the same on
// every platform: the pattern match of a file list and the order it shows. Both work on
// the names' UTF-8 bytes, as a folder hands them out, because a listing runs them once per
// file of a folder that may hold a hundred thousand; names are turned into QStrings only
// once they are known to be wanted.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarn::platform {

// Whether the name's bytes come back unchanged through a QString, the form in which every
// name travels to a list, a command line and back to the system. Bytes that are not valid
// UTF-8 do not: a name made of them is never offered, as what the user picked would not be
// what the engine opens.
bool isLosslessName(std::string_view bytes);

// The name in the form in which names equal regardless of case are equal (Unicode case
// folding), as UTF-8.
std::string foldedName(std::string_view utf8);

// A file list's name pattern such as "*.wad", matched regardless of case. The common
// "*" + suffix form is a byte comparison for ASCII names; any other wildcard pattern
// goes through a regular expression built once, which must not be matched on a thread
// of a Deferred (see there): the file lists' own patterns are all of the common form.
class NamePattern final {
public:
    explicit NamePattern(const QString& pattern);

    bool matches(std::string_view utf8) const;
    bool matches(const QString& name) const;

private:
    std::optional<std::string> m_asciiSuffix; // set for "*" followed by ASCII without wildcards
    std::optional<QString> m_suffix;          // set for "*" followed by a text without wildcards
    QRegularExpression m_expression;
};

// Collects names and hands them back sorted by name regardless of case; names that differ
// only in case follow each other in their case-sensitive order, so the order is total and
// a list position means the same file from run to run. Both comparisons go by code point.
class SortedFileNames final {
public:
    void add(std::string_view utf8);
    bool isEmpty() const { return m_entries.empty(); }
    QStringList take();

private:
    struct Entry {
        std::uint64_t head; // the key's first eight bytes, big-endian: most comparisons end here
        std::uint32_t key;
        std::uint32_t keySize;
        std::uint32_t name;
        std::uint32_t nameSize;
    };
    std::string m_text; // the folded key, then the name, of every entry
    std::vector<Entry> m_entries;
};

void sortFileNames(QStringList& names);

} // namespace quarn::platform
