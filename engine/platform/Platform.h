#pragma once
// The seam every platform fills in: desktop, headless, jni, web, and a new
// one started from template/. A platform owns the GL ES 2 context and the
// source of events. It calls the game through the GameHooks the game gives
// it, the same on every platform, and the engine through the calls below;
// nothing above the engine knows which platform runs.
//
// A platform that owns its loop (desktop, web) has one entry,
//     int run(const GameHooks& game);
// which returns the exit code when the player quits or a stop signal came
// (the caller then stops the services), or at once where the host owns the
// loop (a browser). A platform whose host drives it (headless under the
// driver's script, jni under the Java side) offers the same steps as calls.
#include <algorithm>
#include <functional>

#include "engine/base/StopSignal.h"
#include "engine/scene/Director.h"

namespace eng::platform {

// Every frame advances the game by this much wherever it runs, so a run
// repeats exactly. Platforms with a display pace their frames to it.
constexpr int kFramesPerSecond = 60;
constexpr float kFrameStep = 1.0f / kFramesPerSecond;

// What a platform calls in the game.
struct GameHooks {
    const char* title = "";     // a window's title
    int width = 0, height = 0;  // the game's own shape, which a window keeps; 0 takes any
    // The surface is there, the renderer's default target set on it: at the
    // start, and again each time a lost context is made anew.
    std::function<void(int width, int height)> surfaceCreated;
    // The application leaves the foreground and comes back.
    std::function<void()> background, foreground;
};

// What a platform calls in the engine, on the game's thread, between frames.
// Touches are in frame pixels, origin top-left.
inline void touch(TouchPhase phase, int id, Vec2 framePixel) {
    Director::get().handleTouches(phase, {id}, {framePixel});
}
inline void backKey() { Director::get().handleBackKey(); }
// One frame of `dt` seconds; nothing while the game is in the background.
inline void frame(float dt) { Director::get().mainLoop(dt); }
// An executable's loop ends between two frames once this is true.
inline bool quitRequested() { return stopSignal() != 0; }

// For a paced platform, at each chance of a frame `elapsed` seconds after the
// last one: the step to run, or 0 while it is too early (a screen faster than
// the game skips a refresh now and then). A long stall (a dragged window, a
// busy tab, a debugger) counts as four frames at most, so the game does not
// leap ahead.
inline float pacedStep(double elapsed) {
    if (elapsed + 0.002 < kFrameStep) return 0;
    return float(std::min(elapsed, 4.0 * kFrameStep));
}

}  // namespace eng::platform
