#pragma once
// The headless driver: runs the game without a window, plays a script of
// input into it, and writes screenshots and state dumps. The script format
// is documented in docs/driver.md.
#include <string>

#include "services/DesignSize.h"

namespace driver {

struct Options {
    std::string script;  // file, or "-" for standard input
    int width = game::kDesignWidth, height = game::kDesignHeight;  // the surface, in pixels
};

// Returns the process exit code: 0, or 2 for a script that cannot be read or
// run. A stop signal ends the script between frames and returns 0.
int runHeadless(const Options& options);

}  // namespace driver
