#include "settings/stored_number.h"

#include <algorithm>
#include <limits>

namespace quarn::settings {
namespace {

// A stored number is plain decimal text: an optional sign, digits, and an
// optional fraction after a point ("12", "-3", "2.5", ".5", "7."). Nothing else counts as
// a number here: an exponent ("1e3"), trailing characters ("12abc"), a blank between the
// sign and the digits, thousands separators and hexadecimal forms all give no number, so
// that a damaged or hand-mangled value falls back instead of turning into a surprise.
std::optional<long long> parseDecimal(const QString& text, long long min, long long max)
{
    const QString trimmed = text.trimmed();
    qsizetype at = 0;
    const auto isDigit
        = [&trimmed](qsizetype i) { return i < trimmed.size() && trimmed[i] >= u'0' && trimmed[i] <= u'9'; };

    bool negative = false;
    if (at < trimmed.size() && (trimmed[at] == u'+' || trimmed[at] == u'-')) {
        negative = trimmed[at] == u'-';
        ++at;
    }

    // The digits before the point, capped: beyond the cap the number is out of range whatever follows.
    const long long cap = std::max(-min, max) + 1;
    long long whole = 0;
    bool anyDigit = false;
    for (; isDigit(at); ++at) {
        anyDigit = true;
        whole = std::min(cap, whole * 10 + (trimmed[at].unicode() - u'0'));
    }

    // The fraction decides only the rounding: above a half, a half, or below it.
    int firstFractionDigit = 0;
    bool restNonZero = false;
    if (at < trimmed.size() && trimmed[at] == u'.') {
        ++at;
        if (isDigit(at)) {
            anyDigit = true;
            firstFractionDigit = trimmed[at].unicode() - u'0';
            for (++at; isDigit(at); ++at)
                restNonZero = restNonZero || trimmed[at] != u'0';
        }
    }
    if (!anyDigit || at != trimmed.size())
        return std::nullopt;

    const bool exactHalf = firstFractionDigit == 5 && !restNonZero;
    const bool roundUp
        = firstFractionDigit > 5 || (firstFractionDigit == 5 && restNonZero) || (exactHalf && whole % 2 == 1);
    if (roundUp)
        whole = std::min(cap, whole + 1);

    const long long value = negative ? -whole : whole;
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::int16_t> parseStoredNumber(const QString& text)
{
    const std::optional<long long> value = parseDecimal(
        text, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
    if (!value)
        return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

std::optional<int> parseStoredPosition(const QString& text)
{
    const std::optional<long long> value
        = parseDecimal(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!value)
        return std::nullopt;
    return static_cast<int>(*value);
}

} // namespace quarn::settings
