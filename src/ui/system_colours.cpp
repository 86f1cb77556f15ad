/*
 * Maps three system colours to roles of the application's palettes, and sets or reads a widget's
 * background through the role that belongs to its class. setBackColour and backColour both ask
 * backRole, so a colour that was set is the one read back.
 */
#include "ui/system_colours.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace quarn::ui {
namespace {

QPalette::ColorRole backRole(const QWidget& widget)
{
    if (qobject_cast<const QComboBox*>(&widget))
        return QPalette::Button;
    if (qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QAbstractItemView*>(&widget))
        return QPalette::Base;
    return QPalette::Window;
}

} // namespace

QColor systemColour(SystemColour colour)
{
    switch (colour) {
    case SystemColour::Menu:
        return QApplication::palette("QMenu").color(QPalette::Active, QPalette::Window);
    case SystemColour::CaptionText:
        return QApplication::palette().color(QPalette::Active, QPalette::HighlightedText);
    case SystemColour::ButtonFace:
        return QApplication::palette().color(QPalette::Active, QPalette::Button);
    }
    return {};
}

// Every colour group gets the colour, so a disabled control shows it too: the rules
// give disabled controls the button face on purpose.
void setBackColour(QWidget& widget, const QColor& colour)
{
    const QPalette::ColorRole role = backRole(widget);
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
    if (role == QPalette::Window)
        widget.setAutoFillBackground(true);
}

// Reads the Active group whatever the widget's state; after setBackColour the groups hold the same
// colour, so this is what a disabled widget has too.
QColor backColour(const QWidget& widget)
{
    return widget.palette().color(QPalette::Active, backRole(widget));
}

} // namespace quarn::ui
