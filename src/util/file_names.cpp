/*
 * Checks, folds, matches and sorts file names as UTF-8 bytes, with a route for ASCII that builds
 * no QString and a Unicode route for the rest. foldedName() supplies both the suffix a NamePattern
 * compares and the key SortedFileNames sorts by. A pattern's form is settled once, in its
 * constructor, and matches() follows it. SortedFileNames gathers its text in one buffer, with
 * entries that hold offsets into it, until take() turns the sorted names into QStrings.
 */
#include "util/file_names.h"

#include <algorithm>
#include <iterator>

namespace quarn::platform {

namespace {

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool hasWildcard(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c == u'*' || c == u'?' || c == u'['; });
}

std::string_view viewOf(const QByteArray& bytes) { return { bytes.constData(), std::size_t(bytes.size()) }; }

} // namespace

bool isLosslessName(std::string_view bytes)
{
    if (isAscii(bytes))
        return true;
    // Decoding puts U+FFFD in place of invalid bytes, so a lone byte 0xFF comes back as EF BF BD
    // and the comparison fails.
    return viewOf(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).toUtf8()) == bytes;
}

std::string foldedName(std::string_view utf8)
{
    if (isAscii(utf8)) {
        std::string folded(utf8);
        std::transform(folded.begin(), folded.end(), folded.begin(), asciiLower);
        return folded;
    }
    const QByteArray folded = QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toCaseFolded().toUtf8();
    return std::string(viewOf(folded));
}

NamePattern::NamePattern(const QString& pattern)
{
    const QString rest = pattern.mid(1);
    // "*.wad" leaves ".wad" and takes this branch; "*" leaves an empty suffix, which ends every
    // name; "*.w?d" goes to the expression.
    if (pattern.startsWith(u'*') && !hasWildcard(rest)) {
        m_suffix = rest;
        const QByteArray bytes = rest.toUtf8();
        // Outside ASCII, case folding can map letters onto ASCII ones (the Kelvin sign
        // onto "k"), so only an ASCII suffix is compared byte by byte, and only with an
        // ASCII name.
        if (isAscii(viewOf(bytes)))
            m_asciiSuffix = foldedName(viewOf(bytes));
        return;
    }
    m_expression = QRegularExpression(
        QRegularExpression::wildcardToRegularExpression(pattern), QRegularExpression::CaseInsensitiveOption);
}

bool NamePattern::matches(std::string_view utf8) const
{
    if (m_asciiSuffix && isAscii(utf8)) {
        const std::string& suffix = *m_asciiSuffix;
        // Without this check the range compared below would begin before the name's first byte.
        if (utf8.size() < suffix.size())
            return false;
        return std::equal(suffix.begin(), suffix.end(), utf8.end() - std::ptrdiff_t(suffix.size()),
            [](char s, char n) { return s == asciiLower(n); });
    }
    return matches(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

bool NamePattern::matches(const QString& name) const
{
    if (m_suffix)
        return name.endsWith(*m_suffix, Qt::CaseInsensitive);
    return m_expression.match(name).hasMatch();
}

void SortedFileNames::add(std::string_view utf8)
{
    // Offsets rather than pointers, because m_text may move as it grows.
    const auto keyAt = std::uint32_t(m_text.size());
    if (isAscii(utf8))
        std::transform(utf8.begin(), utf8.end(), std::back_inserter(m_text), asciiLower);
    else
        m_text += foldedName(utf8);
    const auto nameAt = std::uint32_t(m_text.size());
    m_text += utf8;
    // File names hold no NUL, so padding a short key with zeros keeps it before its extensions.
    std::uint64_t head = 0;
    // "ab" gives 0x6162000000000000, which stays below the 0x6162630000000000 of "abc".
    for (std::uint32_t i = 0; i < 8; ++i)
        head = (head << 8) | (keyAt + i < nameAt ? static_cast<unsigned char>(m_text[keyAt + i]) : 0u);
    m_entries.push_back({ head, keyAt, nameAt - keyAt, nameAt, std::uint32_t(utf8.size()) });
}

QStringList SortedFileNames::take()
{
    // UTF-8 bytes compared as unsigned values sort by code point.
    const char* text = m_text.data();
    const auto key = [text](const Entry& e) { return std::string_view(text + e.key, e.keySize); };
    const auto name = [text](const Entry& e) { return std::string_view(text + e.name, e.nameSize); };
    // Keys with equal heads may still differ after the eighth byte, so the whole keys are compared
    // next, and then the names: "A.wad" comes before "a.wad" as 0x41 < 0x61.
    std::sort(m_entries.begin(), m_entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.head != b.head)
            return a.head < b.head;
        const int order = key(a).compare(key(b));
        return order != 0 ? order < 0 : name(a) < name(b);
    });
    QStringList names;
    names.reserve(qsizetype(m_entries.size()));
    for (const Entry& entry : m_entries)
        names.append(QString::fromUtf8(text + entry.name, qsizetype(entry.nameSize)));
    // Cleared only now, as the entries and text are read until the last name is made; the
    // collector can then be filled again.
    m_entries.clear();
    m_text.clear();
    return names;
}

void sortFileNames(QStringList& names)
{
    SortedFileNames sorted;
    // The bytes from toUtf8() live until add() returns, and add() copies them.
    for (const QString& name : names)
        sorted.add(viewOf(name.toUtf8()));
    names = sorted.take();
}

} // namespace quarn::platform
