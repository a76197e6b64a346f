#pragma once
// What the platforms call in the game, as plain functions: the desktop
// window, the headless driver, the browser and the JNI library all take
// hooks(). All run on the game's one thread.
#include "engine/platform/Platform.h"

namespace native {

// The game's title and shape, with the three calls below.
eng::platform::GameHooks hooks();

// The renderer initialisation: the first call starts the game, every later
// call (a new GL context) rebuilds the graphics and leaves the game as it is.
void rendererInit(int width, int height);
// The application leaves the foreground and comes back.
void onPause();
void onResume();

// Callbacks of the Java side's bridge class.
void ScaleMyView(const char* text);
void isAdColonyAdAvailable();
void AdColonyVideoShown();

}  // namespace native
