#pragma once

// The system colours the control-state rules paint with, by their classic index, taken
// from the current palette so that they follow the user's colour scheme. Qt has no
// indexed system colours; each index stands for the palette role that does its job:
//   4  menu          -> the QMenu palette's Window (what a menu is filled with)
//   9  caption text  -> HighlightedText (the text drawn over the title bar's highlight)
//   15 button face   -> Button
// A control's back colour is the role it fills its background with: Base for text boxes
// and lists, Button for a drop-down list (drawn as a button), Window for a check box.

#include <QColor>

class QWidget;

namespace quarn::ui {

enum class SystemColour { Menu = 4, CaptionText = 9, ButtonFace = 15 };

QColor systemColour(SystemColour colour);

void setBackColour(QWidget& widget, const QColor& colour);
QColor backColour(const QWidget& widget);

} // namespace quarn::ui
