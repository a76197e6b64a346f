#pragma once
// The browser platform: a WebGL 1 canvas under the GL ES 2 renderer. Mouse,
// pen and fingers (several at once) are touches; Escape and the browser's
// back navigation are the back key; a hidden page is the background; a lost
// WebGL context is a lost GL context, rebuilt when the browser restores it.
#include <string>

#include "engine/platform/Platform.h"

namespace eng::web {

// Keeps the files of `dir` in the browser's storage, so that a write that
// returned survives a reload. Call before anything opens a file there.
void mountStorage(const std::string& dir);

// The page fetches the assets while the game runs: a scene's files (a set
// named after the scene) may still be on their way when it is asked for.
void fetchAssetsFromPage();

// Creates the context on the page's canvas (id "canvas", the one the page
// hands the module), delivers the first surface and starts the frame loop;
// returns at once: 0, or 1 when the browser gives no WebGL.
int run(const platform::GameHooks& game);

// Tells the page (the host) something by name; the page decides what to do.
void notifyPage(const char* event, const std::string& a = "", const std::string& b = "");

}  // namespace eng::web
