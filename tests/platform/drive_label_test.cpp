#include "platform/drive_label.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <string>

namespace quarn::platform {
namespace {

struct LabelCase {
    std::string name;
    QString drive;
    QString label;
    QString text;
};

class DriveLabels : public ::testing::TestWithParam<LabelCase> { };

TEST_P(DriveLabels, StandBehindTheLetterInBrackets)
{
    EXPECT_EQ(labelledDrive(GetParam().drive, GetParam().label), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Volumes, DriveLabels,
    ::testing::Values(LabelCase { "SystemDrive", "c:", "SYSTEM", "c: [SYSTEM]" },
        LabelCase { "LabelInMixedCaseWithBlanks", "d:", "Games Disc", "d: [Games Disc]" },
        LabelCase { "NoLabel", "q:", "", "q:" }, LabelCase { "BlankLabel", "q:", "   ", "q:" },
        LabelCase { "LabelPaddedWithBlanks", "e:", " DATA ", "e: [DATA]" }),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace quarn::platform
