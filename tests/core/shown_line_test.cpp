/*
 * Runs shownLine() over a table of program output and compares each result with the exact text
 * expected: control and direction characters as visible escapes, a tab as a blank, and no more
 * than 200 UTF-16 units.
 */
#include "core/shown_line.h"

#include "support/row_name.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace quarn {
namespace {

struct ShownRow {
    const char* name;
    QString line;
    QString shown;
};

// GoogleTest finds this by the row's type and prints the name alone, not a line of up to 200000
// characters.
void PrintTo(const ShownRow& row, std::ostream* out) { *out << row.name; }

// The limit counts units after escaping: 100 escape characters would grow to 400, so 199 are kept,
// ending inside the fiftieth escape, and the ellipsis makes 200. A surrogate pair at the cut is
// dropped whole, which leaves 198 letters and the ellipsis.
const ShownRow kShown[] = {
    { "PlainText", u"W_InitMultipleFiles: loading patch.deh"_s, u"W_InitMultipleFiles: loading patch.deh"_s },
    { "LettersOfOtherScripts", u"Fehler: Datei \u00FCberpr\u00FCft \u05E9\u05DC\u05D5\u05DD \U0001F600"_s,
        u"Fehler: Datei \u00FCberpr\u00FCft \u05E9\u05DC\u05D5\u05DD \U0001F600"_s },
    { "RightToLeftOverride", u"rtl: \u202Eexe.live"_s, u"rtl: \\u202Eexe.live"_s },
    { "IsolatesAndMarks", u"\u2066a\u2069\u200F\u061C"_s, u"\\u2066a\\u2069\\u200F\\u061C"_s },
    { "TerminalColours", u"\x1B[31mred\x1B[0m"_s, u"\\x1B[31mred\\x1B[0m"_s },
    { "BellBackspaceAndDelete", u"a\x07\x08\x7F"_s, u"a\\x07\\x08\\x7F"_s },
    { "ControlOfTheSecondBlock", u"a\u0085b"_s, u"a\\x85b"_s },
    { "LineSeparator", u"a\u2028b"_s, u"a\\u2028b"_s },
    { "TabIsABlank", u"a\tb"_s, u"a b"_s },
    { "TwoHundredKept", QString(200, u'x'), QString(200, u'x') },
    { "LongerCutWithAnEllipsis", QString(200000, u'x'), QString(199, u'x') + u"\u2026"_s },
    { "EscapesCountTowardsTheLength", QString(100, u'\x1B'),
        u"\\x1B"_s.repeated(50).left(199) + u"\u2026"_s },
    { "NoCharacterSplitByTheCut", QString(198, u'x') + u"\U0001F600yy"_s, QString(198, u'x') + u"\u2026"_s },
};

class ShownLine : public ::testing::TestWithParam<ShownRow> { };

TEST_P(ShownLine, ShowsWhatTheProgramWroteWithoutObeyingIt)
{
    EXPECT_EQ(shownLine(GetParam().line), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Output, ShownLine, ::testing::ValuesIn(kShown), test::rowName<ShownRow>);

} // namespace
} // namespace quarn
