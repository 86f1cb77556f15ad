/*
 * Keeps the scale that twipsToPixels() reads when given none; changing it affects only later
 * conversions.
 */
#include "ui/layout/twips.h"

#include <cmath>

namespace quarn::ui {
namespace {
double g_scale = kDefaultTwipScale;
} // namespace

double twipScale() { return g_scale; }

void setTwipScale(double scale) { g_scale = scale; }

// 100 twips at 1.4 give 9.33, so 9 pixels.
int twipsToPixels(int twips, double scale) { return int(std::lround(twips / 15.0 * scale)); }

} // namespace quarn::ui
