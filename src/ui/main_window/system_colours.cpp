/*
 * Turns the application's palettes into back and text colours that reach a contrast floor, and
 * writes them into a widget's own palette. schemeColours picks the roles, pair reads them and
 * passes the texts through readable, and setSystemColour stores the result under the roles that
 * backRole and textRole name for the widget's class. backColour and textColour go through the same
 * two role functions, so what is written is also what is read. Nothing is cached or tracked: a
 * widget keeps the colours it was given when the application's palette changes later.
 */
#include "ui/main_window/system_colours.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace quarn::ui {
namespace {

constexpr double kReadableContrast = 4.5;

QPalette::ColorRole backRole(const QWidget& widget)
{
    if (qobject_cast<const QComboBox*>(&widget))
        return QPalette::Button;
    if (qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QAbstractItemView*>(&widget))
        return QPalette::Base;
    return QPalette::Window;
}

// What the widget writes its text with: a drop-down list, though drawn as a button, writes
// its current entry in Text, as text boxes and list entries do; a check box's caption is
// WindowText.
QPalette::ColorRole textRole(const QWidget& widget)
{
    return backRole(widget) == QPalette::Window ? QPalette::WindowText : QPalette::Text;
}

// WCAG's relative luminance, 0 for black and 1 for white. The channels are made linear first,
// because the weights, which add up to 1, hold only for linear light.
double luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// Share 0 gives from and 1 gives to; the result is opaque, since alpha is not carried over.
QColor mix(const QColor& from, const QColor& to, double share)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * share),
        float(a.greenF() + (b.greenF() - a.greenF()) * share),
        float(a.blueF() + (b.blueF() - a.blueF()) * share));
}

// text itself when it reads on back; else the first step towards stronger that does; else
// black or white, one of which always reads on any colour.
QColor readable(const QColor& text, const QColor& stronger, const QColor& back)
{
    constexpr int kSteps = 20;
    // Steps of 5 percent, starting with text itself. When stronger equals text, the candidates are
    // all alike and only the fallback below can change the colour.
    for (int step = 0; step <= kSteps; ++step) {
        const QColor candidate = mix(text, stronger, double(step) / kSteps);
        if (contrastRatio(candidate, back) >= kReadableContrast)
            return candidate;
    }
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // On a back of luminance L black reaches (L + 0.05) / 0.05 and white 1.05 / (L + 0.05). The
    // two meet near L = 0.179 at about 4.58, so the better one does not fall below 4.5.
    return contrastRatio(black, back) >= contrastRatio(white, back) ? black : white;
}

SchemeColours pair(const QPalette& palette, QPalette::ColorRole back, QPalette::ColorRole text,
    QPalette::ColorRole disabledText)
{
    const QColor backColour = palette.color(QPalette::Active, back);
    const QColor textColour
        = readable(palette.color(QPalette::Active, text), palette.color(QPalette::Active, text), backColour);
    // Moved towards the corrected textColour, not the palette's raw one, so that the search heads
    // for a colour that already reads.
    return { backColour, textColour,
        readable(palette.color(QPalette::Disabled, disabledText), textColour, backColour) };
}

} // namespace

SchemeColours schemeColours(SystemColour colour)
{
    switch (colour) {
    case SystemColour::Menu:
        return pair(
            QApplication::palette("QMenu"), QPalette::Window, QPalette::WindowText, QPalette::WindowText);
    case SystemColour::CaptionText:
        return pair(QApplication::palette(), QPalette::Base, QPalette::Text, QPalette::Text);
    case SystemColour::ButtonFace:
        return pair(QApplication::palette(), QPalette::Button, QPalette::ButtonText, QPalette::Text);
    }
    return {};
}

QColor systemColour(SystemColour colour) { return schemeColours(colour).back; }

void setSystemColour(QWidget& widget, SystemColour colour)
{
    const SchemeColours colours = schemeColours(colour);
    const QPalette::ColorRole back = backRole(widget);
    const QPalette::ColorRole text = textRole(widget);
    QPalette palette = widget.palette();
    // Without a group, setColor sets the role for all three groups; the text needs them apart
    // because its disabled colour differs.
    palette.setColor(back, colours.back);
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
        palette.setColor(group, text, colours.text);
    palette.setColor(QPalette::Disabled, text, colours.disabledText);
    widget.setPalette(palette);
    // Plain widgets such as check boxes do not fill their background by themselves, so the colour
    // would not show.
    if (back == QPalette::Window)
        widget.setAutoFillBackground(true);
}

QColor backColour(const QWidget& widget)
{
    const QPalette::ColorGroup group = widget.isEnabled() ? QPalette::Active : QPalette::Disabled;
    return widget.palette().color(group, backRole(widget));
}

QColor textColour(const QWidget& widget)
{
    const QPalette::ColorGroup group = widget.isEnabled() ? QPalette::Active : QPalette::Disabled;
    return widget.palette().color(group, textRole(widget));
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

} // namespace quarn::ui
