#pragma once

#include <QStringList>

#include <optional>

namespace quarn::app {

// The status of a program that ends over its arguments, as command-line tools use it.
inline constexpr int kUsageError = 2;

// Reads the launcher's own arguments, `[FOLDER]` and the usual --help and --version
// (Qt has already taken its own, such as -platform or -session), and enters FOLDER, so that
// every rule that looks in the current folder works there unchanged. Help and version
// are printed and end the program; nullopt means the window may start, otherwise the
// program ends with the returned status after one line on stderr.
std::optional<int> takeArguments(const QStringList& arguments);

} // namespace quarn::app
