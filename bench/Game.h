#pragma once
// The whole game launched headless for a bench, as the driver launches it:
// services, a GL context on Mesa standing in for the phone's surface, and the
// renderer initialisation, which starts the game at its first scene.
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/shell/NativeEntry.h"
#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/headless/EglContext.h"
#include "engine/scene/Director.h"
#include "ui/Navigation.h"

namespace bench {

constexpr float kFrame = eng::platform::kFrameStep;

struct Game {
    eng::EglContext context;

    Game() {
        char dir[] = "/tmp/corvella-bench-XXXXXX";
        if (!mkdtemp(dir)) std::exit(1);
        eng::startServices({CORVELLA_ASSET_DIR, dir});
        std::string error;
        if (!context.create(768, 1024, error)) {
            std::fprintf(stderr, "no GL context: %s\n", error.c_str());
            std::exit(1);
        }
        eng::Renderer::get().setDefaultTarget(context.framebuffer(), 768, 1024);
        native::rendererInit(768, 1024);
        // The start-up's first scene is on its way; a bench's scene replaces it once it runs.
        eng::Director::get().mainLoop(kFrame);
    }

    // Opens a scene and runs the frame that switches to it.
    void open(ui::SceneId id) {
        ui::open(id);
        eng::Director::get().mainLoop(kFrame);
    }
};

inline Game& game() {
    static Game g;
    return g;
}

// A frame with the GL's work done: what a player waits for before it shows.
inline void shownFrame() {
    eng::Director::get().mainLoop(kFrame);
    glFinish();
}

}  // namespace bench
