#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace quarn::ui {

// The window layouts are laid out in twips (1440 to the inch, 15 to a pixel at 96 dpi).
// One factor scales every position and size alike, so that the proportions hold while
// today's fonts still fit into controls drawn for smaller ones. Every window uses it.
inline constexpr double kTwipScale = 1.4;

// Pixels for a length in twips, rounded to the nearest pixel.
constexpr int twipsToPixels(int twips)
{
    const double pixels = twips / 15.0 * kTwipScale;
    return static_cast<int>(pixels < 0 ? pixels - 0.5 : pixels + 0.5);
}

constexpr QPoint twipsPoint(int x, int y) { return { twipsToPixels(x), twipsToPixels(y) }; }

constexpr QSize twipsSize(int width, int height) { return { twipsToPixels(width), twipsToPixels(height) }; }

// A control's rectangle from its twips position and size. Both corners are scaled from the
// twips values, so neighbouring controls that meet in twips still meet in pixels.
constexpr QRect twipsRect(int x, int y, int width, int height)
{
    const int left = twipsToPixels(x);
    const int top = twipsToPixels(y);
    return { left, top, twipsToPixels(x + width) - left, twipsToPixels(y + height) - top };
}

} // namespace quarn::ui
