/*
 * Turns the bytes of an INI file into sections and entries, and back. For reading, parseIni calls
 * readLine until the data ends, each call moving one shared position past a line, then cuts the
 * line at its "=" and decodes the key with unescapedKey and the value with a fresh TextReader. An
 * entry carries its decoded forms and its spelled line side by side, and writeIni puts out the
 * line alone, so a new text reaches the file through an entry rebuilt by iniEntry. The escaping
 * half must stay the inverse of the reading half: a write parses its own bytes again and is
 * refused when they differ.
 */
#include "settings/ini_format.h"

#include <QStringDecoder>

namespace quarn::settings {

namespace {

// Narrower than isBlank: a "\v" or "\f" at the start of a line belongs to the line, and trimmed
// drops it from the key later.
bool isLineSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// The characters readLine must decide on. Its last branches take whatever is not "=", "\" or a
// quote for a break or a ";", so a character added here needs a branch there.
bool isSpecial(char c) { return c == '=' || c == '\n' || c == '\r' || c == '\\' || c == '"' || c == ';'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The result is a view into the same bytes, which must outlive it; bytes that are all blanks give
// an empty view.
QByteArrayView trimmed(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && isBlank(bytes.front()))
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && isBlank(bytes.back()))
        bytes.chop(1);
    return bytes;
}

// -1 for anything but a hex digit; callers test the sign, and escapedNumber also uses it for octal
// by comparing with the base.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// One line as QSettings reads it: from the first character that is not a blank to the
// first line break outside quotes (a "\" carries the line over its break), or to a ";"
// outside quotes, which starts a comment. Comment lines are skipped. false at the end.
struct Line {
    qsizetype start = 0;
    qsizetype length = 0;
    // Counted from the start of the data, not of the line; -1 marks a line that has no key.
    qsizetype equals = -1; // the first "=" outside quotes
};

// Past a "\\" at i - 1: the character it carries, and a line break's second half.
qsizetype pastEscape(QByteArrayView data, qsizetype i)
{
    if (i >= data.size())
        return i;
    const char next = data[i++];
    // "\r\n" and "\n\r" pass as one break, but of "\n\n" the second is left, and it ends the line.
    if (i < data.size() && ((next == '\n' && data[i] == '\r') || (next == '\r' && data[i] == '\n')))
        ++i;
    return i;
}

// Past a comment that starts at i - 1 and the blanks and breaks after it.
qsizetype pastComment(QByteArrayView data, qsizetype i)
{
    // Quotes and "\" mean nothing inside a comment: the first break ends it, even after a "\".
    while (i < data.size() && data[i] != '\n' && data[i] != '\r')
        ++i;
    while (i < data.size() && isLineSpace(data[i]))
        ++i;
    return i;
}

// pos is where the last call stopped and is moved on for the next. In "a=1;x\nb=2" the first call
// stops at the ";" with length 3; the second finds that ";" first in its line, skips the comment
// and returns "b=2".
bool readLine(QByteArrayView data, qsizetype& pos, Line& line)
{
    const qsizetype size = data.size();
    bool inQuotes = false;
    line.equals = -1;
    line.start = pos;
    while (line.start < size && isLineSpace(data[line.start]))
        ++line.start;
    qsizetype i = line.start;
    bool ended = false;
    while (i < size && !ended) {
        const char ch = data[i];
        ++i;
        if (!isSpecial(ch))
            continue;
        // i is already one past ch, so this holds for the line's first character; after a comment
        // line.start moves to i, and a second comment in a row counts as first again.
        const bool first = i == line.start + 1;
        if (ch == '=') {
            // Later ones belong to the value: "a=b=c" is key "a" with "b=c".
            if (!inQuotes && line.equals == -1)
                line.equals = i - 1;
        } else if (ch == '\\') {
            i = pastEscape(data, i);
        } else if (ch == '"') {
            // An escaped quote does not get here, as pastEscape jumps over it. A quote left open
            // takes in every later line up to the end of the data.
            inQuotes = !inQuotes;
        } else if (first) { // a break before anything else, or a ";" that starts a comment
            if (ch == ';')
                i = pastComment(data, i);
            line.start = i;
        } else if (!inQuotes) { // a break, or a ";" after the line's text
            // Steps back so that the break or ";" stays outside the line and is the first thing
            // the next call sees.
            --i;
            ended = true;
        }
    }
    pos = i;
    line.length = i - line.start;
    // Blanks, breaks and comments were skipped on the way, so a length of 0 means the data is used
    // up.
    return line.length > 0;
}

// A key or section name: UTF-8, "\" for "/", "%XX" and "%UXXXX" for one character.
QString unescapedKey(QByteArrayView bytes)
{
    // UTF-8 is decoded before the escapes, so "%E9" is the character U+00E9 and not one byte of a
    // sequence.
    const QString decoded = QString::fromUtf8(bytes);
    QString result;
    result.reserve(decoded.size());
    qsizetype i = 0;
    while (i < decoded.size()) {
        const QChar c = decoded.at(i);
        if (c == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        // A "%" at the very end stands for itself; the test also keeps the look at the next
        // character within the string.
        if (c != u'%' || i == decoded.size() - 1) {
            result += c;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        if (decoded.at(first) == u'U') {
            ++first;
            digits = 4;
        }
        char16_t value = 0;
        bool ok = first + digits <= decoded.size();
        for (int d = 0; ok && d < digits; ++d) {
            const int v = hexValue(decoded.at(first + d));
            ok = v >= 0;
            value = char16_t(value * 16 + v);
        }
        // Only the "%" is taken as text and reading goes on right after it: "%zz" stays as it is,
        // and "%%41" gives "%A".
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(value);
        i = first + digits;
    }
    return result;
}

// The first limit characters are out of reach, blanks or not.
void chopTrailingBlanks(QString& text, qsizetype limit)
{
    while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
}

// QSettings' escape of one "@" at the start of a text.
QString withoutAtEscape(QString text)
{
    if (text.startsWith(QStringLiteral("@@")))
        text.remove(0, 1);
    return text;
}

// 0 means "not a named escape", which is free to use because none of these names stands for
// U+0000.
char16_t namedEscape(char c)
{
    switch (c) {
    case 'a':
        return u'\a';
    case 'b':
        return u'\b';
    case 'f':
        return u'\f';
    case 'n':
        return u'\n';
    case 'r':
        return u'\r';
    case 't':
        return u'\t';
    case 'v':
        return u'\v';
    case '"':
    case '?':
    case '\'':
    case '\\':
        return char16_t(c);
    default:
        return 0;
    }
}

// The number of a "\x" or "\0" escape from i on, in the given base; i ends past it.
char16_t escapedNumber(QByteArrayView str, qsizetype& i, char16_t value, int base)
{
    while (i < str.size()) {
        const int digit = hexValue(QLatin1Char(str[i]));
        if (digit < 0 || digit >= base)
            break;
        // There is no limit on digits and the value wraps at 16 bits: "\x12345" gives 0x2345. This
        // greed is why escapedText escapes a hex digit that follows a number.
        value = char16_t(value * base + digit);
        ++i;
    }
    return value;
}

// A value as QSettings reads a string or a list of strings: blanks around it and around
// each unquoted comma dropped, quotes taken off, escapes decoded. The items of a list are
// joined by commas.
class TextReader final {
public:
    // Keeps a view, so the bytes must outlive the reader. A reader serves one value, since read()
    // does not reset its state.
    explicit TextReader(QByteArrayView str)
        : m_str(str)
    {
    }

    QString read()
    {
        skipBlanks();
        while (m_i < m_str.size() && m_chop) {
            const char ch = m_str[m_i];
            if (ch == '\\')
                readEscape();
            else if (ch == '"')
                readQuote();
            else if (ch == ',' && !m_inQuotes)
                endItem();
            else
                readPlain();
        }
        // An item with a quote in it keeps its trailing blanks, except those skipped right after a
        // closing quote.
        if (!m_quoted && m_chop)
            chopTrailingBlanks(m_text, m_chopLimit);
        if (m_items.isEmpty())
            return withoutAtEscape(m_text);
        // What follows the last comma is an item even when empty, so "a," stays "a,", while "a ,
        // b" becomes "a,b".
        m_items.append(withoutAtEscape(m_text));
        return m_items.join(u',');
    }

private:
    void skipBlanks()
    {
        while (m_i < m_str.size() && (m_str[m_i] == ' ' || m_str[m_i] == '\t'))
            ++m_i;
    }

    // A "\\" or "\\x" that ends the value ends the reading too, and keeps the blanks before it.
    void readEscape()
    {
        ++m_i;
        if (m_i >= m_str.size()) {
            m_chop = false;
            return;
        }
        const char code = m_str[m_i++];
        if (const char16_t named = namedEscape(code)) {
            m_text += QChar(named);
        } else if (code == 'x') {
            if (m_i >= m_str.size()) {
                m_chop = false;
                return;
            }
            // Without a hex digit after it, "\x" is dropped and the next character is read as
            // usual.
            if (hexValue(QLatin1Char(m_str[m_i])) >= 0)
                m_text += QChar(escapedNumber(m_str, m_i, 0, 16));
        } else if (code >= '0' && code <= '7') {
            // The first digit is the starting value: "\101" goes 1, 8, 65 and gives "A".
            m_text += QChar(escapedNumber(m_str, m_i, char16_t(code - '0'), 8));
        } else if ((code == '\n' || code == '\r') && m_i < m_str.size()
            && (m_str[m_i] == '\n' || m_str[m_i] == '\r') && m_str[m_i] != code) {
            // An escaped break adds no text, so the value runs on into the next line. An unknown
            // code such as "\q" vanishes in the same way.
            ++m_i;
        }
        // Protects what has been read so far: in "a\t" followed by two blanks the tab stays and
        // the blanks go.
        m_chopLimit = m_text.size();
    }

    void readQuote()
    {
        ++m_i;
        m_quoted = true;
        m_inQuotes = !m_inQuotes;
        if (!m_inQuotes) {
            skipBlanks();
            m_chopLimit = m_text.size();
        }
    }

    // Runs only outside quotes, so m_inQuotes needs no reset. The limit must return to 0, or the
    // old item's limit would shield blanks of the new one.
    void endItem()
    {
        if (!m_quoted)
            chopTrailingBlanks(m_text, m_chopLimit);
        m_items.append(withoutAtEscape(m_text));
        m_text.clear();
        m_quoted = false;
        ++m_i;
        skipBlanks();
        m_chopLimit = 0;
    }

    void readPlain()
    {
        // Starts one past the current character, so a comma inside quotes is taken as text and the
        // loop in read() moves on.
        qsizetype j = m_i + 1;
        while (j < m_str.size() && m_str[j] != '\\' && m_str[j] != '"' && m_str[j] != ',')
            ++j;
        // The pieces end at ASCII characters, which do not occur inside a UTF-8 sequence, so no
        // valid sequence is cut in two.
        m_text += m_fromUtf8(m_str.sliced(m_i, j - m_i));
        m_i = j;
    }

    QByteArrayView m_str;
    qsizetype m_i = 0;
    QStringList m_items; // the items before the last comma; none for a plain text
    QString m_text;
    bool m_inQuotes = false;
    // Whether the current item has held a quote at all; unlike m_inQuotes it stays set after the
    // closing one.
    bool m_quoted = false;
    // Cleared by an escape cut off at the value's end; that stops the loop in read() and spares
    // the trailing blanks.
    bool m_chop = true;
    qsizetype m_chopLimit = 0; // blanks before this are kept: they came from escapes or quotes
    QStringDecoder m_fromUtf8 { QStringDecoder::Utf8 };
};

QString unescapedText(QByteArrayView str) { return TextReader(str).read(); }

// The result is plain ASCII. "%" and "\" are escaped too, as "%25" and "%5C", so neither can be
// mistaken for an escape or a "/", and a blank as "%20" survives the trimming of keys.
QString escapedKey(const QString& key)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QString result;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (u == u'/') {
            result += u'\\';
        } else if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'
            || u == '-' || u == '.') {
            result += c;
        } else if (u <= 0xff) {
            result += u'%';
            result += QLatin1Char(kHex[u / 16]);
            result += QLatin1Char(kHex[u % 16]);
        } else {
            // Works on UTF-16 units: U+20AC gives "%U20AC", and a character beyond U+FFFF gives
            // two such escapes, one for each surrogate.
            result += QStringLiteral("%U");
            for (int shift = 12; shift >= 0; shift -= 4)
                result += QLatin1Char(kHex[(u >> shift) & 0xf]);
        }
    }
    return result;
}

bool isHexDigit(char16_t u) { return hexValue(QChar(u)) >= 0; }

QString escapedText(const QString& plain)
{
    const QString text = plain.startsWith(u'@') ? u'@' + plain : plain;
    QString result;
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // Half of a surrogate pair alone has no UTF-8 spelling: it travels as its number.
        const bool pairedSurrogate
            = (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            || (c.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate());
        if (u == ';' || u == ',' || u == '=')
            needsQuotes = true;
        if (escapeNextIfDigit && isHexDigit(u)) {
            // The flag stays set, so a whole run of hex digits is escaped: U+0001 before "ab"
            // gives "\x1\x61\x62", where "\x1ab" would read as the one character U+01AB.
            result += QStringLiteral("\\x") + QString::number(u, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (u) {
        case u'\0':
            result += QStringLiteral("\\0");
            escapeNextIfDigit = true;
            break;
        case u'\a':
            result += QStringLiteral("\\a");
            break;
        case u'\b':
            result += QStringLiteral("\\b");
            break;
        case u'\f':
            result += QStringLiteral("\\f");
            break;
        case u'\n':
            result += QStringLiteral("\\n");
            break;
        case u'\r':
            result += QStringLiteral("\\r");
            break;
        case u'\t':
            result += QStringLiteral("\\t");
            break;
        case u'\v':
            result += QStringLiteral("\\v");
            break;
        case u'"':
            result += QStringLiteral("\\\"");
            break;
        case u'\\':
            result += QStringLiteral("\\\\");
            break;
        default:
            if (u <= 0x1f || (c.isSurrogate() && !pairedSurrogate)) {
                result += QStringLiteral("\\x") + QString::number(u, 16);
                escapeNextIfDigit = true;
            } else {
                result += c;
            }
        }
    }
    // Without quotes a ";" would start a comment and "a, b" would come back as "a,b". Tabs are
    // already "\t" here, so only spaces matter at the ends. An empty text needs no quotes.
    if (needsQuotes || result.startsWith(u' ') || result.endsWith(u' '))
        result = u'"' + result + u'"';
    return result;
}

} // namespace

// Repeated sections and keys are kept as separate items in file order. Comments, empty lines and a
// UTF-8 byte-order mark leave nothing in the result, so writeIni does not bring them back.
IniFile parseIni(QByteArrayView bytes)
{
    IniFile file;
    // Takes the keys before the first header and makes sure sections.back() exists; it is removed
    // at the end if it stayed empty.
    file.sections.append(IniSection {});
    qsizetype pos = bytes.startsWith("\xef\xbb\xbf") ? 3 : 0;
    Line line;
    while (readLine(bytes, pos, line)) {
        const QByteArrayView spelled = bytes.sliced(line.start, line.length);
        if (spelled.startsWith('[')) {
            const qsizetype close = spelled.indexOf(']');
            if (close < 0)
                file.badlyFormed = true;
            // For "[Startup]" close is 8, so 7 characters are taken from 1 on. Text after the "]"
            // stays in the header but not in the name.
            const QByteArrayView name = close < 0 ? spelled.sliced(1) : spelled.sliced(1, close - 1);
            file.sections.append(IniSection { unescapedKey(trimmed(name)), spelled.toByteArray(), {} });
            continue;
        }
        if (line.equals < 0) {
            // The line itself is not stored, so this flag is the only trace of it.
            file.badlyFormed = true;
            continue;
        }
        const QByteArrayView key = trimmed(bytes.sliced(line.start, line.equals - line.start));
        // The length is the line's end less the position after "=": with "k=v1" at 10, "=" is at
        // 11 and 10 + 4 - 11 - 1 gives 2.
        const QByteArrayView value
            = bytes.sliced(line.equals + 1, line.start + line.length - line.equals - 1);
        file.sections.back().entries.append(
            IniEntry { unescapedKey(key), unescapedText(value), spelled.toByteArray() });
    }
    if (file.sections.front().entries.isEmpty())
        file.sections.removeFirst();
    return file;
}

QByteArray writeIni(const IniFile& file)
{
    QByteArray bytes;
    for (const IniSection& section : file.sections) {
        // A section with neither header nor name writes its keys bare, so it has to come first;
        // anywhere else they would join the section before it.
        if (!section.header.isEmpty() || !section.name.isEmpty()) {
            if (!bytes.isEmpty())
                bytes += '\n';
            // The stored spelling wins over the name; a header is built from the name only for a
            // section that has none.
            bytes
                += section.header.isEmpty() ? '[' + escapedKey(section.name).toUtf8() + ']' : section.header;
            bytes += '\n';
        }
        for (const IniEntry& entry : section.entries) {
            bytes += entry.line;
            bytes += '\n';
        }
    }
    return bytes;
}

IniEntry iniEntry(const QString& key, const QString& text)
{
    // Key "a b" with text "x;y" gives a%20b="x;y". The line break is left to writeIni.
    return IniEntry { key, text, (escapedKey(key) + u'=' + escapedText(text)).toUtf8() };
}

} // namespace quarn::settings
