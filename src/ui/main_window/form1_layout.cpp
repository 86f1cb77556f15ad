#include "ui/main_window/form1_layout.h"

#include "ui/layout/twips.h"
#include "ui/main_window/form1_controls.h"
#include "ui/widgets/drawn_line.h"
#include "ui/widgets/tab_control.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>

namespace quarn::ui {
namespace {

using namespace std::string_view_literals;

// In the order of the window's own tables: the window, then each tab's frames with
// their controls. The About tab's widths and heights are this window's own choice; the
// labels there reach to the right edge of the tab.
constexpr std::array kPlaces {
    Place { "Command1"sv, 210, 4890, 1395, 345 },
    Place { "Command3"sv, 2190, 4890, 1395, 345 },
    Place { "Command2"sv, 4170, 4890, 1395, 345 },
    Place { "Command4"sv, 6120, 4890, 1395, 345 },
    Place { "SSTab1"sv, 60, 150, 7575, 4665 },
    Place { "Label19"sv, 3810, 4680, 165, 165 },

    // "Game Parameters"
    Place { "Frame1"sv, 180, 420, 3735, 2085 },
    Place { "Label1"sv, 150, 210, 975, 195 },
    Place { "Combo1"sv, 180, 420, 3375, 315 },
    Place { "Label2"sv, 150, 810, 1695, 255 },
    Place { "Combo2"sv, 180, 1020, 3375, 315 },
    Place { "Label5"sv, 150, 1380, 765, 255 },
    Place { "Combo3"sv, 180, 1590, 3375, 315 },

    Place { "Frame7"sv, 180, 2550, 3735, 1935 },
    Place { "Check13"sv, 120, 240, 2025, 195 },
    Place { "File2"sv, 120, 450, 1695, 285 },
    Place { "Command6"sv, 1890, 450, 1725, 285 },
    Place { "Check14"sv, 120, 780, 2265, 195 },
    Place { "Combo4"sv, 120, 990, 1695, 315 },
    Place { "Command7"sv, 1890, 990, 1725, 315 },
    Place { "Check1"sv, 120, 1350, 1995, 195 },
    Place { "File1"sv, 120, 1560, 1695, 285 },
    Place { "Command5"sv, 1890, 1560, 1725, 285 },

    Place { "Frame6"sv, 4020, 420, 3375, 2085 },
    Place { "Check8"sv, 150, 240, 1245, 195 },
    Place { "Check9"sv, 1620, 240, 1005, 195 },
    Place { "Text3"sv, 2640, 180, 525, 255 },
    Place { "Check10"sv, 150, 450, 1245, 195 },
    Place { "Check12"sv, 1620, 450, 1515, 195 },
    Place { "Check11"sv, 150, 660, 1305, 195 },

    Place { "Frame5"sv, 4020, 2550, 3375, 1935 },
    Place { "Check5"sv, 150, 270, 2295, 195 },
    Place { "Check2"sv, 150, 480, 1245, 195 },
    Place { "Check3"sv, 150, 690, 1305, 195 },
    Place { "Check4"sv, 150, 900, 1665, 195 },
    Place { "Check6"sv, 150, 1110, 765, 195 },
    Place { "Text6"sv, 930, 1080, 435, 255 },
    Place { "Label20"sv, 1380, 1110, 165, 165 },
    Place { "Check7"sv, 1650, 1110, 765, 195 },
    Place { "Text5"sv, 2400, 1080, 435, 255 },
    Place { "Label21"sv, 2850, 1110, 405, 195 },

    // "Advanced Game Parameters"
    Place { "Frame2"sv, 180, 420, 3555, 4065 },
    Place { "Frame3"sv, 120, 240, 3315, 2235 },
    Place { "Option1"sv, 150, 270, 1065, 195 },
    Place { "Option2"sv, 150, 540, 1065, 195 },
    Place { "Option3"sv, 150, 810, 1035, 195 },
    Place { "Option4"sv, 150, 1080, 1065, 195 },
    Place { "Option11"sv, 150, 1350, 1335, 195 },
    Place { "Option12"sv, 150, 1620, 1335, 195 },
    Place { "Option5"sv, 150, 1890, 885, 195 },
    Place { "Text1"sv, 1050, 1830, 525, 285 },
    Place { "Label4"sv, 1620, 1920, 105, 225 },
    Place { "Text2"sv, 1770, 1830, 525, 285 },

    Place { "Frame4"sv, 120, 2550, 3315, 1395 },
    Place { "Option9"sv, 150, 270, 1335, 195 },
    Place { "Option10"sv, 150, 540, 705, 195 },
    Place { "Option8"sv, 150, 810, 705, 195 },
    Place { "Option7"sv, 150, 1080, 705, 195 },
    Place { "Option6"sv, 1530, 270, 885, 195 },
    Place { "Text4"sv, 2490, 210, 435, 285 },
    Place { "Label3"sv, 1560, 570, 1485, 615 },

    Place { "Frame8"sv, 3840, 420, 3525, 1755 },
    Place { "Check17"sv, 180, 240, 2205, 225 },
    Place { "Check18"sv, 180, 450, 1815, 195 },

    Place { "Frame9"sv, 3840, 2220, 3525, 2265 },
    Place { "Check15"sv, 180, 270, 1845, 195 },
    Place { "Option13"sv, 420, 570, 1335, 195 },
    Place { "Text8"sv, 1800, 540, 1575, 255 },
    Place { "Label23"sv, 1800, 840, 1215, 195 },
    Place { "Option14"sv, 420, 840, 1065, 195 },
    Place { "File3"sv, 1800, 1020, 1605, 285 },
    Place { "Option15"sv, 420, 1110, 1065, 195 },
    Place { "Command8"sv, 1830, 1350, 1545, 285 },
    Place { "Option16"sv, 420, 1380, 1095, 195 },
    Place { "Check16"sv, 180, 1650, 1815, 255 },
    Place { "Text7"sv, 480, 1890, 615, 285 },
    Place { "Label22"sv, 1110, 1950, 135, 225 },

    // "About Quarn Launcher"
    Place { "Image1"sv, 210, 570, 480, 480 },
    Place { "Label6"sv, 690, 540, 6705, 195 },
    Place { "Label7"sv, 690, 750, 6705, 195 },
    Place { "Label8"sv, 690, 960, 6705, 195 },
    Place { "Label9"sv, 690, 1380, 6705, 195 },
    Place { "Label10"sv, 690, 1710, 6705, 420 },
    Place { "Label12"sv, 690, 2220, 6705, 195 },
    Place { "Label11"sv, 690, 2550, 6705, 195 },
    Place { "Label13"sv, 690, 2880, 6705, 420 },
    Place { "Label14"sv, 690, 3480, 930, 195 },
    Place { "Label15"sv, 1680, 3480, 5715, 195 },
    Place { "Label16"sv, 690, 3690, 1380, 195 },
    Place { "Label17"sv, 2130, 3690, 5265, 195 },
    Place { "Label18"sv, 690, 4020, 6705, 420 },
};

constexpr std::array kLines {
    LinePlace { "Line1"sv, { 1530, 960 }, { 1740, 1230 } },
    LinePlace { "Line2"sv, { 1530, 1500 }, { 1740, 1200 } },
    LinePlace { "Line3"sv, { 1470, 1230 }, { 1740, 1230 } },
};

constexpr double kFactorStep = 0.05;
constexpr double kLargestFactor = 4.0;

double factorAt(int step) { return 1.0 + step * kFactorStep; }

// The step at which the fitting gives up: the factor reaches kLargestFactor.
int lastStep()
{
    int step = 0;
    while (factorAt(step) < kLargestFactor)
        ++step;
    return step;
}

// The first step at which fits holds; every room grows with the factor, so it holds at
// every later step too.
template <typename Fits> int firstStep(Fits fits)
{
    const int last = lastStep();
    for (int step = 0; step < last; ++step)
        if (fits(factorAt(step)))
            return step;
    return last;
}

// The first step at which a length of need pixels fits into twips.
int stepFor(int need, int twips)
{
    return firstStep([need, twips](double factor) { return need <= twipsToPixels(twips, factor); });
}

// A label's size hint, measured once: QLabel measures a plain text three times over, at
// three widths that do not matter to a text that does not wrap. Anything else about the
// label (a frame, margins, a buddy's mnemonic, rich text) is left to QLabel.
QSize labelSize(const QLabel& label)
{
    const bool plain = label.textFormat() == Qt::PlainText
        || (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text()));
    if (!plain || label.wordWrap() || label.buddy() || label.frameWidth() != 0 || label.margin() != 0
        || label.indent() > 0 || label.contentsMargins() != QMargins() || label.minimumSize() != QSize(0, 0))
        return label.sizeHint();
    const Qt::Alignment alignment = QStyle::visualAlignment(
        label.text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, label.alignment());
    const int flags = int(alignment & ~(Qt::AlignVCenter | Qt::AlignHCenter));
    return label.fontMetrics().boundingRect(0, 0, 2000, 2000, flags, label.text()).size();
}

// The first step from from on at which a wrapped label's text fits its place. Each try
// lays the whole text out again, so the fitting tries it last, from the step that every
// other control needs.
int wrappedStep(const QLabel& label, const Place& place, int from)
{
    const int last = lastStep();
    for (int step = from; step < last; ++step) {
        const double factor = factorAt(step);
        if (label.heightForWidth(twipsToPixels(place.width, factor)) <= twipsToPixels(place.height, factor))
            return step;
    }
    return last;
}

// A control on a tab page is placed relative to the tab control, tabs and all.
bool onTabPage(const QWidget& widget, const TabControl& tabs)
{
    return widget.parentWidget() && tabs.indexOf(widget.parentWidget()) >= 0;
}

// The first step at which a control's caption fits its place. Heights go by the text's
// line height, plus the frame of a box that draws one: a check box or label shorter than
// its size hint still shows its text whole, a narrower one does not.
int captionStep(const QWidget& widget, const Place& place)
{
    const int lineHeight = widget.fontMetrics().height();
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->text().isEmpty())
            return 0;
        if (label->wordWrap())
            return 0; // tried last, by wrappedStep
        const QSize hint = labelSize(*label);
        return std::max(stepFor(hint.width(), place.width), stepFor(hint.height(), place.height));
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        const int frame = qobject_cast<const QPushButton*>(&widget) ? 4 : 0;
        return std::max(
            stepFor(button->sizeHint().width(), place.width), stepFor(lineHeight + frame, place.height));
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(&widget))
        return stepFor(frame->minimumSizeHint().width(), place.width);
    if (qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QLineEdit*>(&widget))
        return stepFor(lineHeight + 4, place.height);
    return 0;
}

} // namespace

std::span<const Place> form1Places() { return kPlaces; }
std::span<const LinePlace> form1Lines() { return kLines; }

double fittingFactor(const Form1Controls& controls)
{
    const TabControl& tabs = controls.tabs();
    int pageTop = kClientHeight;
    int pageLeft = kClientWidth;
    int tabsWidth = kClientWidth;
    int step = 0;
    for (const auto& [widget, place] : controls.places()) {
        if (widget == &tabs)
            tabsWidth = place.width;
        if (onTabPage(*widget, tabs)) {
            pageTop = std::min(pageTop, place.top);
            pageLeft = std::min(pageLeft, place.left);
        }
        step = std::max(step, captionStep(*widget, place));
    }
    const QPoint origin = tabs.pageOrigin();
    step = std::max({ step, stepFor(tabs.tabBar()->sizeHint().width(), tabsWidth),
        stepFor(origin.y(), pageTop), stepFor(origin.x(), pageLeft) });
    for (const auto& [widget, place] : controls.places()) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        if (label && label->wordWrap() && !label->text().isEmpty())
            step = wrappedStep(*label, place, step);
    }
    return factorAt(step);
}

void applyForm1Layout(QWidget& form, const Form1Controls& controls, double factor)
{
    const auto scaled = [factor](int twips) { return twipsToPixels(twips, factor); };
    form.setFixedSize(scaled(kClientWidth), scaled(kClientHeight));

    const TabControl& tabs = controls.tabs();
    const QPoint pageOrigin = tabs.pageOrigin();
    for (const auto& [widget, place] : controls.places()) {
        QRect rect(scaled(place.left), scaled(place.top), scaled(place.width), scaled(place.height));
        if (onTabPage(*widget, tabs))
            rect.translate(-pageOrigin);
        widget->setGeometry(rect);
    }
    for (const auto& [line, place] : controls.lines())
        line->setEnds({ scaled(place.from.x()), scaled(place.from.y()) },
            { scaled(place.to.x()), scaled(place.to.y()) });
}

} // namespace quarn::ui
