// Every kind of control the focus can reach shows it clearly, in a light and in two dark
// schemes: drawn focused and drawn unfocused, the pixels that tell the two apart form at
// least a whole outline (as many pixels as the perimeter of the area they span) that stands
// out from the unfocused control by the 3:1 that WCAG asks of a focus mark. The figure of
// the style underneath is printed beside it.

#include "ui/accessibility/focus_mark_style.h"
#include "ui/main_window/system_colours.h"
#include "ui/widgets/drop_down_list.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>

using namespace Qt::StringLiterals;

namespace quarn::ui::test {
namespace {

QPalette palette(
    QColor window, QColor text, QColor base, QColor button, QColor highlight, QColor highlightedText)
{
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, highlightedText);
    return p;
}

enum class Scheme { FusionLight, FusionDark, AdwaitaDark };

QPalette schemePalette(Scheme scheme, const QStyle& fusion)
{
    switch (scheme) {
    case Scheme::FusionLight:
        return fusion.standardPalette();
    case Scheme::FusionDark:
        // Fusion's usual dark scheme: white text on dark grey, a bright blue highlight.
        return palette(QColor(0x35, 0x35, 0x35), Qt::white, QColor(0x23, 0x23, 0x23),
            QColor(0x35, 0x35, 0x35), QColor(0x2a, 0x82, 0xda), Qt::black);
    case Scheme::AdwaitaDark:
        // As Qt's GTK platform theme takes it from Adwaita-dark: a highlight that hardly
        // stands out from the dark fields.
        return palette(QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xec), QColor(0x2d, 0x2d, 0x2d),
            QColor(0x35, 0x35, 0x35), QColor(0x15, 0x53, 0x9e), Qt::white);
    }
    return {};
}

const char* schemeName(Scheme scheme)
{
    switch (scheme) {
    case Scheme::FusionLight:
        return "Fusion light";
    case Scheme::FusionDark:
        return "Fusion dark";
    case Scheme::AdwaitaDark:
        return "Adwaita-dark";
    }
    return "";
}

struct Control {
    const char* name;
    std::function<QWidget*()> make;
};

const Control kControls[] {
    { "check box", [] { return new QCheckBox(u"No Monsters"_s); } },
    { "option button", [] { return new QRadioButton(u"320 x 200"_s); } },
    { "push button", [] { return new QPushButton(u"Launch Game"_s); } },
    { "drop-down list",
        [] {
            auto* list = new DropDownList;
            list->addItems({ u"DOOM II"_s, u"Final DOOM - TNT"_s });
            return list;
        } },
    { "text box", [] { return new QLineEdit(u"100"_s); } },
    { "page tab",
        [] {
            auto* tabs = new QTabBar;
            tabs->addTab(u"Game Parameters"_s);
            tabs->addTab(u"Deathmatch Options"_s);
            return tabs;
        } },
    { "folder line",
        [] {
            auto* tree = new QTreeWidget;
            tree->setHeaderHidden(true);
            auto* line = new QTreeWidgetItem(tree, { u"saves"_s });
            tree->setCurrentItem(line);
            return tree;
        } },
};

struct FocusCase {
    Scheme scheme;
    int control;
};

void PrintTo(const FocusCase& c, std::ostream* out)
{
    *out << kControls[c.control].name << " under " << schemeName(c.scheme);
}

// The contrast of the focus mark: the largest ratio that at least a whole outline of the
// changed pixels reach.
double markContrast(const QImage& unfocused, const QImage& focused)
{
    std::vector<double> ratios;
    QRect changed;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            const QColor before = unfocused.pixelColor(x, y);
            const QColor after = focused.pixelColor(x, y);
            if (before == after)
                continue;
            ratios.push_back(contrastRatio(before, after));
            changed |= QRect(x, y, 1, 1);
        }
    }
    const std::size_t outline = std::size_t(2 * (changed.width() + changed.height()));
    if (changed.width() < 8 || changed.height() < 8 || ratios.size() < outline)
        return 1.0;
    std::sort(ratios.begin(), ratios.end(), std::greater<>());
    return ratios[outline - 1];
}

class FocusMark : public ::testing::TestWithParam<FocusCase> {
protected:
    // The control drawn unfocused and focused under style, in the case's scheme.
    double contrastUnder(QStyle& style)
    {
        QWidget window;
        window.setStyle(&style);
        window.setPalette(schemePalette(GetParam().scheme, *m_fusion));
        auto* layout = new QHBoxLayout(&window);
        QWidget* control = kControls[GetParam().control].make();
        auto* other = new QPushButton(u"Exit"_s);
        layout->addWidget(control);
        layout->addWidget(other);
        for (QWidget* w : window.findChildren<QWidget*>())
            w->setStyle(&style);
        window.resize(320, 80);
        // As after the Tab key, on which the style's own mark may depend.
        window.setAttribute(Qt::WA_KeyboardFocusChange);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus(Qt::TabFocusReason);
        const QImage unfocused = control->grab().toImage();
        control->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(control->hasFocus());
        const QImage focused = control->grab().toImage();
        return markContrast(unfocused, focused);
    }

    std::unique_ptr<QStyle> m_fusion { QStyleFactory::create(u"Fusion"_s) };
};

TEST_P(FocusMark, StandsOutByThreeToOne)
{
    ASSERT_TRUE(m_fusion);
    std::unique_ptr<QStyle> plain(QStyleFactory::create(u"Fusion"_s));
    FocusMarkStyle marked(QStyleFactory::create(u"Fusion"_s));
    const double before = contrastUnder(*plain);
    const double after = contrastUnder(marked);
    std::cout << "focus mark of the " << kControls[GetParam().control].name << " under "
              << schemeName(GetParam().scheme) << ": " << after << ":1 (the style alone " << before
              << ":1)\n";
    EXPECT_GE(after, 3.0);
}

std::vector<FocusCase> cases()
{
    std::vector<FocusCase> all;
    for (Scheme scheme : { Scheme::FusionLight, Scheme::FusionDark, Scheme::AdwaitaDark })
        for (int control = 0; control < int(std::size(kControls)); ++control)
            all.push_back({ scheme, control });
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Controls, FocusMark, ::testing::ValuesIn(cases()), [](const ::testing::TestParamInfo<FocusCase>& info) {
        std::string name
            = std::string(schemeName(info.param.scheme)) + "_" + kControls[info.param.control].name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
            '_');
        return name;
    });

} // namespace
} // namespace quarn::ui::test
