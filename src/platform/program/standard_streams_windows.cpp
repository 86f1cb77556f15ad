#include "platform/program/standard_streams.h"

namespace quarn::platform {

// A Windows program without standard handles has null ones, which no later open can take,
// and the engine's start names the handles it hands on.
void openMissingStandardStreams() { }

} // namespace quarn::platform
