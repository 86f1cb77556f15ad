#pragma once

// Where every control of Form1 stands, in twips (1/1440 inch) as the window was laid out:
// left, top, width, height relative to the control's container, which is the window,
// the tab control (for controls on a tab page) or a frame. The window turns twips into
// pixels at 15 twips to a pixel times one factor for all of it, large enough that the
// toolkit's default font fits every caption; so each control keeps its place relative
// to the others and to the client area.

#include "ui/layout/place.h"

#include <span>
#include <string_view>

class QWidget;

namespace quarn::ui {

class Form1Controls;

inline constexpr int kClientWidth = 7695;
inline constexpr int kClientHeight = 5280;

std::span<const Place> form1Places();
std::span<const LinePlace> form1Lines();

// The smallest factor, in steps of 0.05 from 1, at which every caption, the tabs and the
// wrapped note of the form fit their places. Each control's need is asked of it once.
double fittingFactor(const Form1Controls& controls);

// Sizes form's client area and places every control of the tables at factor.
void applyForm1Layout(QWidget& form, const Form1Controls& controls, double factor);

} // namespace quarn::ui
