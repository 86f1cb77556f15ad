// A focused file list shows its focus clearly, in a light and in a dark scheme, whether a
// file is selected or not: along its edge, where the style draws a focused and an unfocused
// list alike, the focused list's pixels stand out from the unfocused list's by the 3:1 that
// WCAG asks of a focus mark.

#include "support/fake_files.h"
#include "ui/main_window/system_colours.h"
#include "ui/widgets/file_list.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace quarn::ui::test {
namespace {

using quarn::test::FakeFiles;

enum class Scheme { FusionLight, Dark };

// A dark scheme as GTK's Adwaita-dark gives it: a highlight that hardly stands out from the
// fields' back colour.
QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xec));
    palette.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
    palette.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::Text, QColor(0xee, 0xee, 0xec));
    palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xec));
    palette.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

struct FocusCase {
    const char* name;
    Scheme scheme;
    int selected; // -1: no file selected
};

void PrintTo(const FocusCase& row, std::ostream* out)
{
    *out << row.name << ": " << (row.scheme == Scheme::Dark ? "dark" : "Fusion light") << " scheme, selected "
         << row.selected;
}

class FileListFocus : public ::testing::TestWithParam<FocusCase> {
protected:
    void SetUp() override
    {
        m_style.reset(QStyleFactory::create(QStringLiteral("Fusion")));
        ASSERT_TRUE(m_style);
        m_files->setFiles(m_files->currentFolder(), { u"alpha.wad"_s, u"beta.wad"_s, u"gamma.wad"_s });
        m_list.setStyle(m_style.get());
        m_list.setPalette(GetParam().scheme == Scheme::Dark ? darkPalette() : m_style->standardPalette());
        m_list.setSource(m_files, QStringLiteral("*.wad"));
        m_list.resize(150, 40);
        m_list.show();
        m_list.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_list));
        ASSERT_TRUE(m_list.selectPosition(GetParam().selected));
    }

    // The list as drawn, focused or not.
    QImage drawn(bool focused)
    {
        if (focused)
            m_list.setFocus(Qt::TabFocusReason);
        else
            m_list.clearFocus();
        EXPECT_EQ(m_list.hasFocus(), focused);
        return m_list.grab().toImage();
    }

    std::unique_ptr<QStyle> m_style;
    std::shared_ptr<FakeFiles> m_files = std::make_shared<FakeFiles>();
    FileList m_list;
};

TEST_P(FileListFocus, TheEdgeStandsOutFromTheUnfocusedList)
{
    const QImage unfocused = drawn(false);
    const QImage focused = drawn(true);
    ASSERT_EQ(focused.size(), unfocused.size());
    const QRect area = m_list.viewport()->geometry();
    // Inside the viewport, by its left edge on the first line (the selected line where a
    // file is selected), by its right edge beside the scroll bar and along its bottom, clear
    // of the file names.
    const QPoint points[] = {
        { area.left() + 1, area.top() + 6 },
        { area.left() + 1, area.top() + 1 },
        { area.right() - 1, area.top() + area.height() / 2 },
        { area.right() - 4, area.bottom() - 1 },
    };
    for (const QPoint& point : points) {
        const QColor before = unfocused.pixelColor(point);
        const QColor after = focused.pixelColor(point);
        EXPECT_GE(contrastRatio(before, after), 3.0)
            << "at " << point.x() << "," << point.y() << ": " << before.name().toStdString() << " unfocused, "
            << after.name().toStdString() << " focused";
    }
}

INSTANTIATE_TEST_SUITE_P(FileList, FileListFocus,
    ::testing::Values(FocusCase { "FusionNoFileSelected", Scheme::FusionLight, -1 },
        FocusCase { "FusionFirstFileSelected", Scheme::FusionLight, 0 },
        FocusCase { "DarkNoFileSelected", Scheme::Dark, -1 },
        FocusCase { "DarkFirstFileSelected", Scheme::Dark, 0 }),
    [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarn::ui::test
