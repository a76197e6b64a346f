/*
 * Carries the platform's calls into the game. hooks() hands out the renderer and lifecycle
 * functions; pause and resume go on to the application object, while the bridge callbacks change
 * gameState or the stored settings.
 */
#include "app/shell/NativeEntry.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "app/shell/GameApp.h"
#include "services/DesignSize.h"
#include "services/GameState.h"
#include "services/demoClass.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Notifications.h"
#include "engine/store/Settings.h"

namespace native {

void rendererInit(int width, int height) {
    // GameApp gives the director its view during launch, so a missing view marks the first call.
    if (!eng::Director::get().openGLView()) {
        eng::glView().setFrameSize(float(width), float(height));
        // Static, so the application outlives this call and later pauses and resumes still reach
        // it.
        static GameApp app;
        app.run();
        return;
    }
    eng::rebuildGraphics();
    eng::NotificationCenter::get().postNotification("event_come_to_foreground");
}

eng::platform::GameHooks hooks() {
    return {"Corvella", game::kDesignWidth, game::kDesignHeight, rendererInit, onPause, onResume};
}

void onPause() {
    // With no application yet, a pause does nothing.
    if (auto* app = eng::Application::instance()) app->applicationDidEnterBackground();
}

void onResume() {
    if (auto* app = eng::Application::instance()) app->applicationWillEnterForeground();
}

// The C decimal rule: blanks, an optional sign, digits up to the first other
// character; no digits gives 0. Out-of-range values stop at the int limits.
static int decimalPrefix(const char* text) {
    if (!text) return 0;
    errno = 0;
    long v = std::strtol(text, nullptr, 10);
    // "12abc" gives 12, and "99999999999" gives INT_MAX; where long is no wider than int, strtol
    // itself stops at the limits.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

void ScaleMyView(const char* text) {
    int n = decimalPrefix(text);
    // Stored first, so that ScaleMyView_Global runs with the new scale already in gameState.
    gameState.ScalePixels = float(n);
    demoClass::ScaleMyView_Global();
    eng::log("%d View Scale", n);
}

static void setAdAvailable(const char* text, bool available) {
    eng::messageBox(text, text);
    eng::Settings::get().setBool("isAdColonyAdAvailable", available);
    eng::Settings::get().flush();
}

void isAdColonyAdAvailable() { setAdAvailable("AdColony ad Available", true); }
void AdColonyVideoShown() { setAdAvailable("AdColony Video Compelte", false); }

}  // namespace native
