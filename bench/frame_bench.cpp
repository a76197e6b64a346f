// One frame (actions, schedules, visit and draw submission), headless on
// Mesa: of a scene of many sprites that share a few textures, and of the
// facial spa between treatments and in the middle of a rinse.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "services/GameState.h"
#include "spa/wedding_makeover.h"
#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/platform/headless/EglContext.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kTextures = 4;

eng::Ptr<eng::Texture> solidTexture(int i) {
    eng::Image img;
    img.width = img.height = 32;
    img.rgba.assign(32 * 32 * 4, 0);
    for (size_t p = 0; p < img.rgba.size(); p += 4) {
        img.rgba[p] = uint8_t(60 * i);
        img.rgba[p + 1] = 200;
        img.rgba[p + 2] = uint8_t(255 - 60 * i);
        img.rgba[p + 3] = 200;
    }
    return eng::Texture::fromImage(img, "bench" + std::to_string(i));
}

struct Stage {
    eng::EglContext context;
    eng::GLView view;
    std::vector<eng::Ptr<eng::Texture>> textures;

    Stage() {
        std::string error;
        if (!context.create(768, 1024, error)) {
            std::fprintf(stderr, "no GL context: %s\n", error.c_str());
            std::exit(1);
        }
        eng::Renderer::get().initGL();
        eng::Renderer::get().setDefaultTarget(context.framebuffer(), 768, 1024);
        view.setFrameSize(768, 1024);
        view.setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::ExactFit);
        eng::Director::get().setOpenGLView(&view);
        for (int i = 0; i < kTextures; ++i) textures.push_back(solidTexture(i));
    }
};

Stage& stage() {
    static Stage s;
    return s;
}

// Sprites are grouped by texture, as a scene's layers are, so each group batches.
void BM_Frame(benchmark::State& state) {
    Stage& st = stage();
    const int count = int(state.range(0));
    auto scene = eng::Scene::create();
    for (int i = 0; i < count; ++i) {
        auto s = eng::Sprite::createWithTexture(st.textures[size_t(i * kTextures / count)]);
        s->setPosition(float((i * 37) % 768), float((i * 91) % 1024));
        s->setRotation(float(i % 360));
        if (i % 3 == 0) s->runAction(eng::RepeatForever::create(eng::Sequence::create(
                            {eng::MoveTo::create(2, eng::Vec2(300, 400)), eng::MoveTo::create(2, eng::Vec2(10, 10))})));
        scene->addChild(s);
    }
    auto& director = eng::Director::get();
    director.replaceScene(scene);
    director.mainLoop(1.0f / 60);
    for (auto _ : state) {
        director.mainLoop(1.0f / 60);
        // The GPU's work is not what is timed, but it must not pile up.
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    auto& stats = eng::Renderer::get().lastFrame();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(600)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A finger on the 768 x 1024 window, given in design points (origin bottom-left).
void touch(eng::TouchPhase phase, float x, float y) {
    eng::Director::get().handleTouches(phase, {0}, {eng::Vec2(x, 1024 - y)});
}

void frame() {
    eng::Director::get().mainLoop(1.0f / 60);
    glFinish();
}

// The facial spa with its real pictures; `rinsing` leaves the blue cream's
// shower held over the face with its water fully flowing, otherwise the
// water and the steam wait parked above the screen.
void enterSpa(bool rinsing) {
    stage();
    eng::setLogEcho(false);
    eng::TextureCache::get().setAssetRoot(CORVELLA_ASSET_DIR);
    gameState.girlid = 1;
    eng::Director::get().replaceScene(wedding_makeover::scene());
    frame();
    if (!rinsing) return;
    touch(eng::TouchPhase::Began, 250, 100);  // the blue cream, first in the tray
    touch(eng::TouchPhase::Ended, 250, 100);
    frame();
    touch(eng::TouchPhase::Began, 172, 101);  // its brush paints the mask on
    for (int i = 0; i < 90; ++i) {
        touch(eng::TouchPhase::Moved, 300 + float(i % 10) * 15, 400 + float(i % 7) * 20);
        frame();
    }
    touch(eng::TouchPhase::Ended, 372, 480);
    touch(eng::TouchPhase::Began, 652, 50);  // the shower, until its water is full
    for (int i = 0; i < 300; ++i) {
        touch(eng::TouchPhase::Moved, 480 + float(i % 10) * 8, 380);
        frame();
    }
}

void BM_Spa(benchmark::State& state) {
    const bool rinsing = state.range(0) != 0;
    enterSpa(rinsing);
    int i = 0;
    for (auto _ : state) {
        if (rinsing) touch(eng::TouchPhase::Moved, 480 + float(i++ % 10) * 8, 380);
        eng::Director::get().mainLoop(1.0f / 60);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    auto& stats = eng::Renderer::get().lastFrame();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
    state.counters["culled"] = stats.culled;
    if (rinsing) touch(eng::TouchPhase::Ended, 480, 380);
}
BENCHMARK(BM_Spa)->ArgName("rinsing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
