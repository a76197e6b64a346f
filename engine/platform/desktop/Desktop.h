#pragma once
// The desktop platform: an SDL2 window with a GL ES 2 context. Mouse and
// fingers are touches, Escape and the Android back key are the back key,
// minimising and restoring are leaving and returning to the foreground.
#include <functional>
#include <string>

namespace eng::desktop {

struct Hooks {
    int width, height;  // the window's size before fitting it to the screen
    std::function<void(int width, int height)> surfaceCreated;  // the renderer initialisation
    std::function<void()> pause, resume;
};

// Runs until the window closes or a stop signal comes (catchStopSignals()).
// Returns the process exit code.
int run(const std::string& title, const Hooks& hooks);

}  // namespace eng::desktop
