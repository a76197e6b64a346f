#pragma once
// How the headless driver runs: the script it plays and the surface it
// draws on. Shared by the driver and the game under its hands.
#include <string>

#include "services/DesignSize.h"

namespace driver {

struct Options {
    std::string script;  // file, or "-" for standard input
    int width = game::kDesignWidth, height = game::kDesignHeight;  // the surface, in pixels
    bool skipDrawing = false;  // frames are drawn only for screenshots and dumps
};

}  // namespace driver
