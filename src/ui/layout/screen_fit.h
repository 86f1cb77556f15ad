#pragma once

// A window laid out at a fixed size that may not fit on the screen (a large font, a screen
// scale of 2, a small screen): it then takes the room there is and its contents scroll.

#include <QMargins>
#include <QSize>

class QWidget;

namespace quarn::ui {

// The window's frame around its client area. Before the window is first shown an X11
// frame is not known yet; it then counts as a title bar of two lines of the window's font
// and a border of a quarter line.
QMargins frameAllowance(const QWidget& window);

// Where window's client area fits room, nothing changes. Otherwise the window takes at
// most room, and its children move, with their places and tab order, into a scrolled area
// that fills it; the area scrolls to every control that takes the focus.
// True when the contents scroll.
bool fitIntoRoom(QWidget& window, QSize room);

// Places window, its frame included, in the middle of its screen's available area.
void centreOnScreen(QWidget& window);

} // namespace quarn::ui
