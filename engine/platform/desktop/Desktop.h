#pragma once
// The desktop platform: an SDL2 window with a GL ES 2 context. Mouse and
// fingers are touches, Escape and the Android back key are the back key,
// minimising and restoring are leaving and returning to the foreground.
#include "engine/platform/Platform.h"

namespace eng::desktop {

// A window titled game.title, game.width x game.height fitted to the screen.
// Runs until the window closes or a stop signal comes (catchStopSignals()).
// Returns the process exit code.
int run(const platform::GameHooks& game);

}  // namespace eng::desktop
