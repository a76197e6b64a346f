#pragma once
// What the Java side calls, as plain functions; the JNI library wraps them.
// All run on the rendering thread.
namespace native {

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
