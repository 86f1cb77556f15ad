#pragma once

#include "core/launch_options.h"
#include "platform/files/files.h"

namespace quarn::app {

// --print-command-line: prints on standard output the text that "Launch Game" would start
// with these values and gives 0; where it would start nothing, prints its message on
// standard error instead and gives 1.
int printCommandLine(const OptionValues& values, const platform::Files& files);

} // namespace quarn::app
