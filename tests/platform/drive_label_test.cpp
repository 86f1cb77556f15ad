/*
 * Checks that labelledDrive() sets a volume's label, trimmed of outer blanks, in brackets behind
 * the drive, and that an empty or blank label leaves the drive's text as it was.
 */
#include "util/drive_label.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace quarn::platform {
namespace {

struct LabelCase {
    std::string name;
    QString drive;
    QString label;
    QString text;
};

// The last text is the one the row expects, not what labelledDrive() returned.
void PrintTo(const LabelCase& row, std::ostream* out)
{
    *out << row.name << ": drive " << ::testing::PrintToString(row.drive) << ", label "
         << ::testing::PrintToString(row.label) << ", shown as " << ::testing::PrintToString(row.text);
}

class DriveLabels : public ::testing::TestWithParam<LabelCase> { };

TEST_P(DriveLabels, StandBehindTheLetterInBrackets)
{
    EXPECT_EQ(labelledDrive(GetParam().drive, GetParam().label), GetParam().text);
}

// Each row's name becomes part of a test name, so GoogleTest needs it to be unique and free of
// blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Volumes, DriveLabels,
    ::testing::Values(LabelCase { "SystemDrive", u"c:"_s, u"SYSTEM"_s, u"c: [SYSTEM]"_s },
        LabelCase { "LabelInMixedCaseWithBlanks", u"d:"_s, u"Games Disc"_s, u"d: [Games Disc]"_s },
        LabelCase { "NoLabel", u"q:"_s, u""_s, u"q:"_s },
        LabelCase { "BlankLabel", u"q:"_s, u"   "_s, u"q:"_s },
        LabelCase { "LabelPaddedWithBlanks", u"e:"_s, u" DATA "_s, u"e: [DATA]"_s }),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace quarn::platform
