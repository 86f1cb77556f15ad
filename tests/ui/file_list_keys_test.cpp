// A file list from the keyboard: the first Down selects the first file when none is
// selected, however the focus came in, and moves on from a selected one.

#include "support/fake_files.h"
#include "support/qt_print.h"
#include "ui/widgets/file_list.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace quarn::ui::test {
namespace {

using quarn::test::FakeFiles;

// Each row sets a selection in a three-file list, gives the list the focus for one reason, presses
// Down and names the file that must then be selected. With files at positions 0 to 2, a start of
// -1 and two presses lands on position 1, e1m2.lmp.
struct DownCase {
    const char* name;
    int selectedFirst; // -1: nothing
    // Qt item views can make the first row current on gaining focus without selecting it, so the
    // reason is varied to show that Down does not skip that row.
    Qt::FocusReason reason;
    int downs;
    QString expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DownCase.
void PrintTo(const DownCase& row, std::ostream* out)
{
    *out << row.name << ": selected " << row.selectedFirst << ", " << quarn::test::enumName(row.reason)
         << ", " << row.downs << " Down, then " << ::testing::PrintToString(row.expected);
}

class FileListDown : public ::testing::TestWithParam<DownCase> { };

TEST_P(FileListDown, SelectsFromTheFirstFile)
{
    const DownCase& c = GetParam();
    const auto files = std::make_shared<FakeFiles>();
    files->setFiles(files->currentFolder(), { u"e1m1.lmp"_s, u"e1m2.lmp"_s, u"e1m3.lmp"_s });
    FileList list;
    list.setSource(files, QStringLiteral("*.lmp"));
    list.show();
    list.activateWindow();
    // Without an active window the list cannot hold the focus that the key presses need.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    ASSERT_TRUE(list.selectPosition(c.selectedFirst));
    // Setting the focus on a widget that already has it sends no focus event, so it is dropped
    // first.
    list.clearFocus();
    list.setFocus(c.reason);
    ASSERT_TRUE(list.hasFocus());
    for (int i = 0; i < c.downs; ++i)
        QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.selectedName(), c.expected);
}

// Row names become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(FileList, FileListDown,
    ::testing::Values(DownCase { "TabIntoNoneSelected", -1, Qt::TabFocusReason, 1, u"e1m1.lmp"_s },
        DownCase { "BacktabIntoNoneSelected", -1, Qt::BacktabFocusReason, 1, u"e1m1.lmp"_s },
        DownCase { "OtherFocusNoneSelected", -1, Qt::OtherFocusReason, 1, u"e1m1.lmp"_s },
        DownCase { "TwoDownsFromNoneSelected", -1, Qt::TabFocusReason, 2, u"e1m2.lmp"_s },
        DownCase { "FromTheFirstFile", 0, Qt::TabFocusReason, 1, u"e1m2.lmp"_s },
        DownCase { "FromTheMiddleFile", 1, Qt::TabFocusReason, 1, u"e1m3.lmp"_s },
        DownCase { "StaysOnTheLastFile", 2, Qt::TabFocusReason, 1, u"e1m3.lmp"_s }),
    [](const ::testing::TestParamInfo<DownCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarn::ui::test
