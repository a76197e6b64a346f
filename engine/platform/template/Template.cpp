// A platform in six steps: copy this folder to start a new one. It is built
// with the tests (never linked), so it keeps up with engine/platform/Platform.h.
#include "engine/Engine.h"
#include "engine/platform/Platform.h"

namespace eng::myplatform {

int run(const platform::GameHooks& game) {
    // 1. Make a GL ES 2 context current (a window's or an off-screen one) of
    //    a size that keeps the game's shape (game.width x game.height) and
    //    tell the renderer which framebuffer is the screen and its pixels.
    unsigned framebuffer = 0;
    int width = game.width, height = game.height;
    Renderer::get().setDefaultTarget(framebuffer, width, height);
    // 2. Hand the game its surface. When the context is lost and made anew,
    //    repeat steps 1 and 2.
    game.surfaceCreated(width, height);
    // 3. Show message boxes without blocking: setMessageBoxPresenter(...).
    //    An executable has called catchStopSignals() before starting the
    //    services; a library leaves the signals to its host.
    while (!platform::quitRequested()) {
        // 4. Deliver input in frame pixels, origin top-left:
        //      platform::touch(phase, id, framePixel);  platform::backKey();
        // 5. Leaving the foreground: game.background(); coming back:
        //    game.foreground(). No frames run in between.
        // 6. One frame of the fixed step (a platform paced to a display runs
        //    pacedStep(elapsed) when that is not 0), then present it.
        platform::frame(platform::kFrameStep);
        break;  // until the player quits; the caller then stops the services
    }
    return 0;
}

}  // namespace eng::myplatform
