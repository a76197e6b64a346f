#pragma once
// The headless platform: an off-screen GL context standing in for a phone's
// surface, and a frame loop that runs when its caller (the driver's script)
// says, each frame exactly one fixed step, so a run repeats exactly.
#include <functional>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/headless/EglContext.h"

namespace eng::headless {

struct Surface {
    int width = 0, height = 0;  // in pixels
    bool skipDrawing = false;   // frames are drawn only when shown (drawIfSkipped)
};

class Host {
public:
    Host(const platform::GameHooks& game, Surface surface) : game_(game), surface_(surface) {}

    // Makes the GL context and delivers the first surface.
    bool start(std::string& error);

    // Runs n frames (none in the background, none once a stop signal came);
    // the after-frame hook runs after each.
    void frames(long n);
    void setAfterFrame(std::function<void()> hook) { afterFrame_ = std::move(hook); }
    long framesRun() const { return framesRun_; }

    // In frame pixels, origin top-left.
    void touch(TouchPhase phase, int id, Vec2 framePixel) { platform::touch(phase, id, framePixel); }
    void back() { platform::backKey(); }
    void background() { game_.background(); }
    void foreground() { game_.foreground(); }
    // The GL context is destroyed and made anew, as on a phone.
    bool loseContext(std::string& error);

    // When frames are not drawn, what is shown is drawn on demand.
    void drawIfSkipped();
    // The scene drawn now, upright and not premultiplied.
    Image readFrame();

private:
    void surfaceCreated();

    platform::GameHooks game_;
    Surface surface_;
    EglContext context_;
    std::function<void()> afterFrame_;
    long framesRun_ = 0;
};

}  // namespace eng::headless
