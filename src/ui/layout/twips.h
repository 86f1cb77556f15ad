#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace quarn::ui {

// The window layouts are laid out in twips (1440 to the inch, 15 to a pixel at 96 dpi).
// One factor scales every position and size of every window alike, so that proportions
// hold while today's fonts still fit into controls drawn for smaller ones. The main window
// finds the factor its captions need and sets it before any dialog is made.
inline constexpr double kDefaultTwipScale = 1.4;

double twipScale();
void setTwipScale(double scale);

// Pixels for a length in twips at scale, rounded to the nearest pixel.
int twipsToPixels(int twips, double scale);
inline int twipsToPixels(int twips) { return twipsToPixels(twips, twipScale()); }

inline QPoint twipsPoint(int x, int y) { return { twipsToPixels(x), twipsToPixels(y) }; }

inline QSize twipsSize(int width, int height) { return { twipsToPixels(width), twipsToPixels(height) }; }

// A control's rectangle from its twips position and size. Both corners are scaled from the
// twips values, so neighbouring controls that meet in twips still meet in pixels.
inline QRect twipsRect(int x, int y, int width, int height)
{
    const int left = twipsToPixels(x);
    const int top = twipsToPixels(y);
    return { left, top, twipsToPixels(x + width) - left, twipsToPixels(y + height) - top };
}

} // namespace quarn::ui
