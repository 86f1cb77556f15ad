// Where Form1's controls stand and how large the window is: each control at its twips
// place scaled by one factor, the factor large enough for every caption and no larger.

#include "window_fixture.h"

#include "ui/widgets/drawn_line.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <cmath>

namespace quarn::ui::test {
namespace {

using MainWindowPlaces = WindowTest;

// Where the window was laid out, in twips: left, top, width, height relative to the
// container (the window, the tab control for a control on a tab page, or a frame). The
// About tab's labels have only a left and a top of their own; -1 leaves a size unchecked.
struct DesignedPlace {
    const char* name;
    int left, top, width, height;
};

constexpr DesignedPlace kDesignedPlaces[] {
    { "Command1", 210, 4890, 1395, 345 },
    { "Command3", 2190, 4890, 1395, 345 },
    { "Command2", 4170, 4890, 1395, 345 },
    { "Command4", 6120, 4890, 1395, 345 },
    { "SSTab1", 60, 150, 7575, 4665 },
    { "Label19", 3810, 4680, 165, 165 },

    { "Frame1", 180, 420, 3735, 2085 },
    { "Label1", 150, 210, 975, 195 },
    { "Combo1", 180, 420, 3375, 315 },
    { "Label2", 150, 810, 1695, 255 },
    { "Combo2", 180, 1020, 3375, 315 },
    { "Label5", 150, 1380, 765, 255 },
    { "Combo3", 180, 1590, 3375, 315 },

    { "Frame7", 180, 2550, 3735, 1935 },
    { "Check13", 120, 240, 2025, 195 },
    { "File2", 120, 450, 1695, 285 },
    { "Command6", 1890, 450, 1725, 285 },
    { "Check14", 120, 780, 2265, 195 },
    { "Combo4", 120, 990, 1695, 315 },
    { "Command7", 1890, 990, 1725, 315 },
    { "Check1", 120, 1350, 1995, 195 },
    { "File1", 120, 1560, 1695, 285 },
    { "Command5", 1890, 1560, 1725, 285 },

    { "Frame6", 4020, 420, 3375, 2085 },
    { "Check8", 150, 240, 1245, 195 },
    { "Check9", 1620, 240, 1005, 195 },
    { "Text3", 2640, 180, 525, 255 },
    { "Check10", 150, 450, 1245, 195 },
    { "Check12", 1620, 450, 1515, 195 },
    { "Check11", 150, 660, 1305, 195 },

    { "Frame5", 4020, 2550, 3375, 1935 },
    { "Check5", 150, 270, 2295, 195 },
    { "Check2", 150, 480, 1245, 195 },
    { "Check3", 150, 690, 1305, 195 },
    { "Check4", 150, 900, 1665, 195 },
    { "Check6", 150, 1110, 765, 195 },
    { "Text6", 930, 1080, 435, 255 },
    { "Label20", 1380, 1110, 165, 165 },
    { "Check7", 1650, 1110, 765, 195 },
    { "Text5", 2400, 1080, 435, 255 },
    { "Label21", 2850, 1110, 405, 195 },

    { "Frame2", 180, 420, 3555, 4065 },
    { "Frame3", 120, 240, 3315, 2235 },
    { "Option1", 150, 270, 1065, 195 },
    { "Option2", 150, 540, 1065, 195 },
    { "Option3", 150, 810, 1035, 195 },
    { "Option4", 150, 1080, 1065, 195 },
    { "Option11", 150, 1350, 1335, 195 },
    { "Option12", 150, 1620, 1335, 195 },
    { "Option5", 150, 1890, 885, 195 },
    { "Text1", 1050, 1830, 525, 285 },
    { "Label4", 1620, 1920, 105, 225 },
    { "Text2", 1770, 1830, 525, 285 },

    { "Frame4", 120, 2550, 3315, 1395 },
    { "Option9", 150, 270, 1335, 195 },
    { "Option10", 150, 540, 705, 195 },
    { "Option8", 150, 810, 705, 195 },
    { "Option7", 150, 1080, 705, 195 },
    { "Option6", 1530, 270, 885, 195 },
    { "Text4", 2490, 210, 435, 285 },
    { "Label3", 1560, 570, 1485, 615 },

    { "Frame8", 3840, 420, 3525, 1755 },
    { "Check17", 180, 240, 2205, 225 },
    { "Check18", 180, 450, 1815, 195 },

    { "Frame9", 3840, 2220, 3525, 2265 },
    { "Check15", 180, 270, 1845, 195 },
    { "Option13", 420, 570, 1335, 195 },
    { "Text8", 1800, 540, 1575, 255 },
    { "Label23", 1800, 840, 1215, 195 },
    { "Option14", 420, 840, 1065, 195 },
    { "File3", 1800, 1020, 1605, 285 },
    { "Option15", 420, 1110, 1065, 195 },
    { "Command8", 1830, 1350, 1545, 285 },
    { "Option16", 420, 1380, 1095, 195 },
    { "Check16", 180, 1650, 1815, 255 },
    { "Text7", 480, 1890, 615, 285 },
    { "Label22", 1110, 1950, 135, 225 },

    { "Image1", 210, 570, 480, 480 },
    { "Label6", 690, 540, -1, -1 },
    { "Label7", 690, 750, -1, -1 },
    { "Label8", 690, 960, -1, -1 },
    { "Label9", 690, 1380, -1, -1 },
    { "Label10", 690, 1710, -1, -1 },
    { "Label12", 690, 2220, -1, -1 },
    { "Label11", 690, 2550, -1, -1 },
    { "Label13", 690, 2880, -1, -1 },
    { "Label14", 690, 3480, -1, -1 },
    { "Label15", 1680, 3480, -1, -1 },
    { "Label16", 690, 3690, -1, -1 },
    { "Label17", 2130, 3690, -1, -1 },
    { "Label18", 690, 4020, -1, -1 },
};

// The three lines of "Demo Options", both ends relative to the frame.
struct DesignedLine {
    const char* name;
    QLine ends;
};

const DesignedLine kDesignedLines[] {
    { "Line1", { 1530, 960, 1740, 1230 } },
    { "Line2", { 1530, 1500, 1740, 1200 } },
    { "Line3", { 1470, 1230, 1740, 1230 } },
};

// One factor for the whole window: each control stands where its twips put it, scaled,
// relative to its container, and a tab page's controls relative to the tab control, as
// laid out once the window is shown.
TEST_F(MainWindowPlaces, EveryControlAtItsScaledPlace)
{
    window->show();
    const double factor = window->width() / (7695 / 15.0);
    EXPECT_GE(factor, 1.0);
    EXPECT_NEAR(window->height(), 5280 / 15.0 * factor, 1.0);
    const auto pixels = [factor](int twips) { return twips / 15.0 * factor; };

    auto& tabs = get<QTabWidget>(QStringLiteral("SSTab1"));
    for (const DesignedPlace& place : kDesignedPlaces) {
        SCOPED_TRACE(place.name);
        QWidget& widget = get(QString::fromLatin1(place.name));
        QWidget* container = widget.parentWidget();
        if (tabs.indexOf(container) >= 0)
            container = &tabs;
        const QRect actual(widget.mapTo(container, QPoint(0, 0)), widget.size());
        EXPECT_NEAR(actual.left(), pixels(place.left), 1.0);
        EXPECT_NEAR(actual.top(), pixels(place.top), 1.0);
        if (place.width >= 0) {
            EXPECT_NEAR(actual.width(), pixels(place.width), 1.0);
            EXPECT_NEAR(actual.height(), pixels(place.height), 1.0);
        }
    }
    for (const DesignedLine& line : kDesignedLines) {
        SCOPED_TRACE(line.name);
        const QLine ends = get<DrawnLine>(QString::fromLatin1(line.name)).ends();
        EXPECT_NEAR(ends.x1(), pixels(line.ends.x1()), 1.0);
        EXPECT_NEAR(ends.y1(), pixels(line.ends.y1()), 1.0);
        EXPECT_NEAR(ends.x2(), pixels(line.ends.x2()), 1.0);
        EXPECT_NEAR(ends.y2(), pixels(line.ends.y2()), 1.0);
    }
}

// The factor is large enough for the font: no caption is cut, the tabs need no scroll
// buttons, and the wrapped note has room for all its lines.
TEST_F(MainWindowPlaces, EveryCaptionFitsItsControl)
{
    window->show();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty())
            continue;
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_LE(button->sizeHint().width(), button->width());
        EXPECT_LE(button->fontMetrics().height(), button->height());
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        SCOPED_TRACE(label->objectName().toStdString());
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
        } else {
            EXPECT_LE(label->sizeHint().width(), label->width());
            EXPECT_LE(label->sizeHint().height(), label->height());
        }
    }
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        SCOPED_TRACE(frame->objectName().toStdString());
        EXPECT_LE(frame->minimumSizeHint().width(), frame->width());
    }
    const QTabBar* bar = get<QTabWidget>(QStringLiteral("SSTab1")).tabBar();
    EXPECT_LE(bar->sizeHint().width(), bar->width());
}

// Whether widget's caption fits a room of that size, as the captions must: the size hint
// of a label or button (a wrapped label by its height for the width), a frame's least
// width, and a text line for lists and text boxes.
bool fitsRoom(const QWidget& widget, QSize room)
{
    const int line = widget.fontMetrics().height();
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->text().isEmpty())
            return true;
        if (label->wordWrap())
            return label->heightForWidth(room.width()) <= room.height();
        return label->sizeHint().width() <= room.width() && label->sizeHint().height() <= room.height();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->sizeHint().width() <= room.width()
            && line + (qobject_cast<const QPushButton*>(&widget) ? 4 : 0) <= room.height();
    if (const auto* frame = qobject_cast<const QGroupBox*>(&widget))
        return frame->minimumSizeHint().width() <= room.width();
    if (qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QLineEdit*>(&widget))
        return line + 4 <= room.height();
    return true;
}

// The window is no larger than it must be: one step of 0.05 less and some caption, the
// tabs or a page's first control would no longer fit.
TEST_F(MainWindowPlaces, TheFactorIsTheSmallestStepAtWhichEverythingFits)
{
    window->show();
    const double factor = std::round(window->width() / (7695 / 15.0) / 0.05) * 0.05;
    const double smaller = factor - 0.05;
    if (smaller < 1.0 - 1e-9)
        GTEST_SKIP() << "everything fits at the smallest factor";
    const auto pixels = [smaller](int twips) { return int(std::lround(twips / 15.0 * smaller)); };

    auto& tabs = get<QTabWidget>(QStringLiteral("SSTab1"));
    bool everythingFits = tabs.tabBar()->sizeHint().width() <= pixels(7575);
    for (const DesignedPlace& place : kDesignedPlaces) {
        const QWidget& widget = get(QString::fromLatin1(place.name));
        // The About tab's labels have no designed size; their room shrinks with the factor.
        const QSize room = place.width >= 0 ? QSize(pixels(place.width), pixels(place.height))
                                            : widget.size() * (smaller / factor);
        everythingFits = everythingFits && fitsRoom(widget, room);
    }
    EXPECT_FALSE(everythingFits) << "the window would fit at " << smaller;
}

} // namespace
} // namespace quarn::ui::test
