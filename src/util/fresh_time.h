#pragma once

#include <QDateTime>

namespace quarn::platform {

// A modification time that no earlier file of this process was given, from 2000-01-01 on:
// a reader that caches files by name, size and time takes each such file for a new one.
QDateTime freshFileTime();

} // namespace quarn::platform
