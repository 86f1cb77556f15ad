// parseStoredNumber and parseStoredPosition on arbitrary text, against a reference written
// separately from them.
//
// The reference works on the decimal digits as text: it only has to tell whether the
// fraction is below, at or above one half, which string comparison does exactly at any
// length. Beyond ASCII it checks the properties every answer must have.

#include "settings/stored_number.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using quarn::settings::parseStoredNumber;
using quarn::settings::parseStoredPosition;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks around, a sign, digits with at most one point and at least one digit; the value
// rounded half to even; nullopt outside min..max.
std::optional<long long> referenceParse(std::string_view text, long long min, long long max)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    for (std::string_view part : { whole, fraction })
        for (char c : part)
            if (!isDigit(c))
                return std::nullopt;

    while (!whole.empty() && whole.front() == '0')
        whole.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    if (whole.size() > 12)
        return std::nullopt;
    long long value = whole.empty() ? 0 : std::stoll(std::string(whole));
    // fraction against "5": below, exactly a half, or above.
    const int half = fraction.empty() ? -1 : fraction.compare("5");
    if (half > 0 || (half == 0 && value % 2 == 1))
        ++value;
    if (negative)
        value = -value;
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

void check(bool condition, const char* what, const QString& text)
{
    if (condition)
        return;
    std::fprintf(stderr, "parseStoredNumber: %s for \"%s\"\n", what, text.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The same bytes as UTF-8 text and as raw UTF-16 code units (lone surrogates and all).
    const QString texts[] = {
        QString::fromUtf8(bytes.data(), qsizetype(bytes.size())),
        QString(reinterpret_cast<const QChar*>(data), qsizetype(size / 2)),
    };
    for (const QString& text : texts) {
        const std::optional<std::int16_t> result = parseStoredNumber(text);

        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii) {
            const std::optional<long long> expected = referenceParse(text.toStdString(), -32768, 32767);
            check(expected.has_value() == result.has_value(),
                "accepts where the reference does not, or the reverse", text);
            check(!result || *expected == *result, "a value unlike the reference", text);
            const std::optional<long long> position
                = referenceParse(text.toStdString(), -2147483648LL, 2147483647LL);
            const std::optional<int> parsedPosition = parseStoredPosition(text);
            check(position.has_value() == parsedPosition.has_value(),
                "a position accepted unlike the reference", text);
            check(!position || *position == *parsedPosition, "a position unlike the reference", text);
        }
        // Within 16 bits a position reads as the number does.
        check(!result || parseStoredPosition(text) == int(*result), "a position unlike the 16-bit number",
            text);

        // Blanks around change nothing.
        check(parseStoredNumber(QStringLiteral(" \t") + text + QStringLiteral(" ")) == result,
            "blanks around matter", text);
        if (!result)
            continue;
        // A number comes back from its own decimal text, and a sign in front of unsigned
        // text negates it or keeps it.
        check(parseStoredNumber(QString::number(*result)) == result, "no round trip through QString::number",
            text);
        const QString trimmed = text.trimmed();
        if (!trimmed.startsWith(u'-') && !trimmed.startsWith(u'+')) {
            check(parseStoredNumber(u'-' + trimmed) == std::int16_t(-*result), "a minus sign does not negate",
                text);
            check(parseStoredNumber(u'+' + trimmed) == result, "a plus sign changes the value", text);
        }
    }
    return 0;
}
