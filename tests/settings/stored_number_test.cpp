/*
 * Feeds tables of texts to the two stored-number parsers and compares each result with the
 * expected number, or with an empty optional where the text must be refused. Both tables use one
 * case type, whose int covers the 16-bit range of the first parser and the wider range of the
 * second.
 */
#include "settings/stored_number.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using quarn::settings::parseStoredNumber;
using quarn::settings::parseStoredPosition;

struct NumberCase {
    const char* text;
    std::optional<int> expected;
};

TEST(parseStoredNumber, ReadsPlainDecimalNumbersAndRoundsHalvesToEven)
{
    // The range applies after rounding: "-32768.6" becomes -32769 and is refused, though
    // "-32768.5" still fits.
    const NumberCase cases[] = {
        { "2.5", 2 },
        { "3.5", 4 },
        { "-2.5", -2 },
        { "-3.5", -4 },
        { "0.5", 0 },
        { "2.51", 3 },
        { "2.49999", 2 },
        { "2.50001", 3 },
        { " 7 ", 7 },
        { "\t7\t", 7 },
        { "+3", 3 },
        { "-0", 0 },
        { "0100", 100 },
        { ".5", 0 },
        { "7.", 7 },
        { "40000", std::nullopt },
        { "99999999999999999999", std::nullopt },
        { "-32768", -32768 },
        { "32767", 32767 },
        { "32768", std::nullopt },
        { "-32769", std::nullopt },
        { "32767.5", std::nullopt }, // rounds to the even 32768
        { "32767.4", 32767 },
        { "-32768.5", -32768 }, // rounds to the even -32768
        { "-32768.6", std::nullopt },
        { "abc", std::nullopt },
        { "", std::nullopt },
        { "   ", std::nullopt },
        { ".", std::nullopt },
        { "-", std::nullopt },
        { "+-3", std::nullopt },
        { "- 3", std::nullopt },
        { "1e3", std::nullopt },
        { "12abc", std::nullopt },
        { "1,000", std::nullopt },
        { "1.2.3", std::nullopt },
        { "0x10", std::nullopt },
    };
    for (const NumberCase& c : cases) {
        // The quotes keep blank texts apart in a failure message, such as "" and "   ".
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        const std::optional<std::int16_t> parsed = parseStoredNumber(QString::fromUtf8(c.text));
        // Must come before the dereference below: a mismatch ends the test here, so an empty
        // result is never read.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(*parsed, *c.expected);
        }
    }
}

TEST(parseStoredPosition, ReadsFileListPositionsBeyondSixteenBitsByTheSameRules)
{
    // The lowest int is written as a subtraction because 2147483648 by itself does not fit an int.
    const NumberCase cases[] = {
        { "-1", -1 },
        { "0", 0 },
        { "32767", 32767 },
        { "32768", 32768 },
        { "33000", 33000 },
        { " 65536 ", 65536 },
        { "40000.5", 40000 },
        { "40001.5", 40002 },
        { "2147483647", 2147483647 },
        { "2147483647.5", std::nullopt }, // rounds to the even 2147483648
        { "2147483648", std::nullopt },
        { "-2147483648", -2147483647 - 1 },
        { "-2147483649", std::nullopt },
        { "99999999999999999999", std::nullopt },
        { "abc", std::nullopt },
        { "", std::nullopt },
        { "1e5", std::nullopt },
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        // Two empty optionals compare equal, so refusals need no branch, and a mismatch still lets
        // the remaining texts run.
        EXPECT_EQ(parseStoredPosition(QString::fromUtf8(c.text)), c.expected);
    }
}

} // namespace
