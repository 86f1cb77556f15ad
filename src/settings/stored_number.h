#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace quarn::settings {

// Reads stored text as a 16-bit whole number: blanks around it are ignored, a sign and a
// fraction are accepted, a fraction goes to the nearest whole number with an exact half to
// the even neighbour. nullopt for text that is not a number or lies outside -32768..32767.
std::optional<std::int16_t> parseStoredNumber(const QString& text);

// Reads a stored position in a file list by the same rules over the whole int range: a
// folder may hold more files than 16 bits can count, and the position saved for the last
// of them must name it again at the next start.
std::optional<int> parseStoredPosition(const QString& text);

} // namespace quarn::settings
