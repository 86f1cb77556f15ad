#pragma once

// The INI file as text: bytes in, sections and entries out, and back. It reads what
// QSettings writes and what a hand edit of it gives, with QSettings' escapes, quotes,
// comments and comma lists, but every value stays text: "@@" at its start is QSettings'
// escape of one "@", and any other "@..." form is the text it is, never unpacked.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace quarn::settings {

// One key line.
struct IniEntry {
    QString key;     // with "%XX" and "%UXXXX" decoded and "\" read as "/"
    QString text;    // escapes decoded, quotes gone, a list's items joined by commas
    QByteArray line; // the line as the file spelled it, written back unchanged
};

struct IniSection {
    QString name;      // "" for the lines before the first header
    QByteArray header; // the header line as the file spelled it; "" for a new section
    QList<IniEntry> entries;
};

struct IniFile {
    QList<IniSection> sections;
    // A line that is neither a header, a key line nor a comment, or a header without its
    // "]": QSettings calls such a file badly formed.
    bool badlyFormed = false;
};

IniFile parseIni(QByteArrayView bytes);

// The file as bytes: each section's header and its entries' lines, in order.
QByteArray writeIni(const IniFile& file);

// An entry of key and text as QSettings writes a string: "@" at its start doubled, the
// key's unusual characters as "%XX", the text's control characters escaped and quotes
// around a text holding ";", "," or "=" or starting or ending with a blank.
IniEntry iniEntry(const QString& key, const QString& text);

} // namespace quarn::settings
