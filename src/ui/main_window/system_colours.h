#pragma once

// The system colours the control-state rules paint with, by their classic index, taken
// from the current palette so that they follow the user's colour scheme. Qt has no
// indexed system colours; each index stands for the palette roles that do its job, a
// back colour with the text colour that belongs on it, so that a control stays readable
// in a light, a dark or a high-contrast scheme alike:
//   4  menu          -> the QMenu palette's Window with its WindowText (a menu's look)
//   9  caption text  -> Base with Text: an enabled control looks like an input field
//   15 button face   -> Button with the disabled Text: a disabled control looks like
//                       the button face
// Where a scheme's own pair reads too faintly (disabled text often does), the text is
// moved towards the enabled text, then to black or white, until it reaches the contrast
// ratio of 4.5:1 that WCAG asks of text.
// A control's back colour is the role it fills its background with: Base for text boxes
// and lists, Button for a drop-down list (drawn as a button), Window for a check box.

#include <QColor>

class QWidget;

namespace quarn::ui {

enum class SystemColour { Menu = 4, CaptionText = 9, ButtonFace = 15 };

// The back colour of a system colour, and the texts that read on it.
struct SchemeColours {
    QColor back;
    QColor text;         // on an enabled control
    QColor disabledText; // on a disabled one
};

SchemeColours schemeColours(SystemColour colour);
QColor systemColour(SystemColour colour); // the back colour

// Paints the widget's background in the system colour and its text in the colours that
// read on it, for every colour group: the rules give disabled controls the button face on
// purpose.
void setSystemColour(QWidget& widget, SystemColour colour);

// As the widget draws itself now, in its current colour group.
QColor backColour(const QWidget& widget);
QColor textColour(const QWidget& widget);

// WCAG's contrast ratio of two colours, from 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

} // namespace quarn::ui
