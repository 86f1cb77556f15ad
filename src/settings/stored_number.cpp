#include "settings/stored_number.h"

#include <algorithm>

namespace quarn::settings {

// The store has always held plain decimal numbers: an optional sign, digits, and an
// optional fraction after a point ("12", "-3", "2.5", ".5", "7."). Nothing else counts as
// a number here: an exponent ("1e3"), trailing characters ("12abc"), a blank between the
// sign and the digits, thousands separators and hexadecimal forms all give no number, so
// that a damaged or hand-mangled value falls back instead of turning into a surprise.
std::optional<std::int16_t> ParseStoredNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype at = 0;
    const auto isDigit = [&trimmed](qsizetype i) {
        return i < trimmed.size() && trimmed[i] >= u'0' && trimmed[i] <= u'9';
    };

    bool negative = false;
    if (at < trimmed.size() && (trimmed[at] == u'+' || trimmed[at] == u'-')) {
        negative = trimmed[at] == u'-';
        ++at;
    }

    // The digits before the point, capped: beyond the cap the number is out of range whatever follows.
    constexpr long kCap = 100000;
    long whole = 0;
    bool anyDigit = false;
    for (; isDigit(at); ++at) {
        anyDigit = true;
        whole = std::min(kCap, whole * 10 + (trimmed[at].unicode() - u'0'));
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
    const bool roundUp = firstFractionDigit > 5 || (firstFractionDigit == 5 && restNonZero)
        || (exactHalf && whole % 2 == 1);
    if (roundUp)
        whole = std::min(kCap, whole + 1);

    const long value = negative ? -whole : whole;
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

} // namespace quarn::settings
