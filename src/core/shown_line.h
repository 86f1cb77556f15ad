#pragma once

// A line of a program's output as a message box may show it: what the program wrote is
// shown, never obeyed.

#include <QString>

namespace quarn {

// Longer lines are cut to this many characters, the last of them an ellipsis: one line
// without a blank would otherwise widen the box past the screen.
inline constexpr qsizetype kShownLineLength = 200;

// line with each control character and each character that changes the direction of the
// text around it shown as an escape ("\x1B", "\u202E"), and cut to kShownLineLength.
QString shownLine(const QString& line);

} // namespace quarn
