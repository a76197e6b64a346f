// A platform in six steps. Not compiled: copy it to start a new platform.
#include "engine/Engine.h"

namespace eng::myplatform {

int run(void (*surfaceCreated)(int w, int h), void (*pause)(), void (*resume)()) {
    // 1. Make a GL ES 2 context current (a window's or an off-screen one) and
    //    tell the renderer which framebuffer is the screen and its pixel size:
    //      Renderer::get().setDefaultTarget(framebuffer, width, height);
    // 2. Call the renderer initialisation: surfaceCreated(width, height).
    //    When the context is lost and made anew, repeat steps 1 and 2.
    // 3. Each frame: deliver input in frame pixels, origin top-left,
    //      Director::get().handleTouches(phase, ids, points);
    //      Director::get().handleBackKey();
    //    then Director::get().mainLoop(dt) and present the frame.
    // 4. Leaving the foreground: pause(); coming back: resume().
    // 5. Show message boxes without blocking: setMessageBoxPresenter(...).
    // 6. An executable calls catchStopSignals() before starting the services
    //    and ends its loop between frames once stopSignal() is set; the
    //    caller's stopServices() then writes what is pending. A library
    //    leaves the signals to its host.
    return 0;
}

}  // namespace eng::myplatform
