#pragma once

namespace quarn::platform {

// The status for main() to return. While a work of a Deferred is still out, a read of a
// folder that does not answer, the program ends here and now with that status instead,
// after flushing its output and before any destructor of main()'s objects or of a static
// runs: the work's thread may still be inside Qt or the C++ library, whose statics must
// outlive it, until the operating system ends it with the process.
int programExit(int status);

} // namespace quarn::platform
