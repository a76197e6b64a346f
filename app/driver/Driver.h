#pragma once
// The headless driver: runs the game without a window, plays a script of
// input into it, and writes screenshots and state dumps. The script format
// is documented in docs/driver.md.
#include "app/driver/Options.h"

namespace driver {

// Returns the process exit code: 0, 2 for a script that cannot be read or
// run, 3 when the monkey found a broken invariant. A stop signal ends the
// script between frames and returns 0.
int runHeadless(const Options& options);

}  // namespace driver
