#include "core/shown_line.h"

namespace quarn {

namespace {

// The marks and embeddings, overrides and isolates of the bidirectional algorithm, and the
// line and paragraph separators, which would break the line where the program did not.
bool changesTheText(char16_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2066 && c <= 0x2069) || c == 0x2028 || c == 0x2029;
}

QString escaped(QStringView prefix, char16_t code, qsizetype digits)
{
    return prefix + QString::number(code, 16).toUpper().rightJustified(digits, u'0');
}

} // namespace

QString shownLine(const QString& line)
{
    QString shown;
    shown.reserve(line.size());
    for (const QChar c : line) {
        const char16_t code = c.unicode();
        if (code == u'\t')
            shown += u' ';
        else if (code < 0x20 || (code >= 0x7F && code < 0xA0))
            shown += escaped(u"\\x", code, 2);
        else if (changesTheText(code))
            shown += escaped(u"\\u", code, 4);
        else
            shown += c;
    }
    if (shown.size() <= kShownLineLength)
        return shown;
    qsizetype kept = kShownLineLength - 1;
    if (shown.at(kept - 1).isHighSurrogate())
        --kept; // a character is never split
    return shown.left(kept) + QChar(0x2026);
}

} // namespace quarn
