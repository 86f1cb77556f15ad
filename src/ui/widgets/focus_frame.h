#pragma once

class QPalette;
class QWidget;

namespace quarn::ui {

// The frame a focused list draws just inside its edge, so that the focus shows also where
// the style's own mark is faint: the style draws a focused and an unfocused list's selected
// line alike, and their frames differ by a shade. It is drawn in the list's text colour,
// which reads on the list's back colour and on its selected line by design, in a light and
// in a dark scheme (a dark scheme's highlight hardly stands out from its dark fields).
constexpr int kFocusFrameWidth = 2;

// Draws the frame on the inside of the edge of area, a list's viewport.
void drawFocusFrame(QWidget& area, const QPalette& palette);

} // namespace quarn::ui
