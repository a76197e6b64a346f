// One frame (actions, schedules, visit and draw submission), headless on
// Mesa: of a scene of many sprites that share a few textures, of the bath
// with its shower spray parked out of sight or running over the heroine, of
// the make-up table, the heaviest scene, which is also timed being built, and
// of the facial spa between treatments and in the middle of a rinse.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "Stage.h"
#include "bath/BathView.h"
#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/fx/Particles.h"
#include "engine/platform/Platform.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "makeup/MakeUp.h"
#include "services/GameState.h"
#include "services/GoogleAnalytics.h"
#include "spa/wedding_makeover.h"

namespace {

using bench::stage;

void reportFrame(benchmark::State& state) {
    auto& stats = eng::Renderer::get().lastFrame();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
    state.counters["culled"] = stats.culled;
    state.counters["fill"] = stats.fill;
    state.counters["textureMiB"] = double(eng::Texture::totalResidentBytes()) / (1 << 20);
}

// Times whole frames of the running scene and reports the last one's draw work.
void timeFrames(benchmark::State& state) {
    auto& director = eng::Director::get();
    for (auto _ : state) {
        director.mainLoop(eng::platform::kFrameStep);
        // The GPU's work is not what is timed, but it must not pile up.
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    reportFrame(state);
}

void BM_Frame(benchmark::State& state) {
    bench::Stage& st = stage();
    auto scene = eng::Scene::create();
    for (const bench::Placement& p : bench::spriteList(int(state.range(0)))) {
        auto s = eng::Sprite::createWithTexture(st.textures[size_t(p.texture)]);
        s->setPosition(p.x, p.y);
        s->setRotation(p.degrees);
        if (p.moves)
            s->runAction(eng::RepeatForever::create(eng::Sequence::create(
                {eng::MoveTo::create(2, eng::Vec2(300, 400)), eng::MoveTo::create(2, eng::Vec2(10, 10))})));
        scene->addChild(s);
    }
    auto& director = eng::Director::get();
    director.replaceScene(scene);
    director.mainLoop(eng::platform::kFrameStep);
    timeFrames(state);
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(600)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The bath with its 3000-drop spray in full flow, and with the shower held
// over the heroine's head or not.
void enterBath(bool showering) {
    stage();
    eng::TextureCache::get().setAssetRoot(CORVELLA_ASSET_DIR);
    GoogleAnalytics::setEndpoint("none");
    gameState.girlid = 1;
    auto& director = eng::Director::get();
    director.replaceScene(BathView::scene());
    for (int i = 0; i < 5 * 60; ++i) director.mainLoop(eng::platform::kFrameStep);  // the spray fills up
    if (!showering) return;
    // View points, origin top-left: from the shower on the wall to over her head.
    director.handleTouches(eng::TouchPhase::Began, {1}, {{36, 1024 - 726}});
    director.handleTouches(eng::TouchPhase::Moved, {1}, {{400, 1024 - 700}});
    for (int i = 0; i < 60; ++i) director.mainLoop(eng::platform::kFrameStep);
}
void leaveBathShower() { eng::Director::get().handleTouches(eng::TouchPhase::Ended, {1}, {{400, 1024 - 700}}); }

// The bath's spray parked far above the screen (0), or with the shower held
// over the heroine's head (1).
void BM_BathFrame(benchmark::State& state) {
    enterBath(state.range(0) == 1);
    timeFrames(state);
    if (state.range(0) == 1) leaveBathShower();
}
BENCHMARK(BM_BathFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The spray's own update, alone: 3000 drops aged, moved and bounded.
void BM_SprayUpdate(benchmark::State& state) {
    auto spray = eng::ParticleSystem::create(eng::ParticleSystem::Preset::Galaxy, int(state.range(0)));
    for (int i = 0; i < 5 * 60; ++i) spray->update(eng::platform::kFrameStep);
    for (auto _ : state) spray->update(eng::platform::kFrameStep);
    state.counters["live"] = spray->liveParticles();
}
BENCHMARK(BM_SprayUpdate)->Arg(3000)->Unit(benchmark::kMicrosecond);

// --- the make-up table ---------------------------------------------------------

void useGameAssets() {
    stage();
    eng::TextureCache::get().setAssetRoot(CORVELLA_ASSET_DIR);
    eng::setLogEcho(false);  // pictures still missing would flood the output
}

// A touch as the platform delivers it, at a node's centre (the window is
// 768 x 1024 pixels, so a design point is a pixel, with y from the top).
void touch(eng::TouchPhase phase, eng::Vec2 scenePoint) {
    eng::Director::get().handleTouches(phase, {1}, {eng::Vec2(scenePoint.x, 1024 - scenePoint.y)});
}
eng::Vec2 centreOf(eng::Scene* scene, const std::string& name) {
    eng::Node* n = scene->findByName(name);
    return n ? n->parent()->convertToWorldSpace(n->position()) : eng::Vec2(-1, -1);
}
void tap(eng::Scene* scene, const std::string& name) {
    eng::Vec2 p = centreOf(scene, name);
    touch(eng::TouchPhase::Began, p);
    touch(eng::TouchPhase::Ended, p);
}

// Building the table: every layer, lash, applicator and item. Warm: its
// pictures are already in the texture cache (a table built again while the
// last one still holds them). Cold: every picture file is read and decoded
// too, as on entering the table from another scene.
void BM_MakeUpBuild(benchmark::State& state) {
    useGameAssets();
    const bool cold = state.range(0) == 1;
    auto& cache = eng::TextureCache::get();
    eng::Ptr<eng::Scene> last = MakeUp::scene();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            last = nullptr;
            cache.removeUnusedTextures();
            state.ResumeTiming();
        }
        eng::Ptr<eng::Scene> table = MakeUp::scene();
        state.PauseTiming();
        last = table;
        state.ResumeTiming();
    }
    state.counters["nodes"] = last->countNodes();
    state.counters["textures"] = double(cache.count());
}
BENCHMARK(BM_MakeUpBuild)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame of the table with the blush panels up and the brush in hand,
// painting the left cheek: bubbles rising, seventeen panels parked.
void BM_MakeUpFrame(benchmark::State& state) {
    useGameAssets();
    auto& director = eng::Director::get();
    eng::Ptr<eng::Scene> table = MakeUp::scene();
    director.replaceScene(table);
    director.mainLoop(eng::platform::kFrameStep);
    tap(table.get(), "blush_method");
    tap(table.get(), "panel1Item5");
    eng::Vec2 cheek = centreOf(table.get(), "leftCheek");
    touch(eng::TouchPhase::Began, cheek);
    touch(eng::TouchPhase::Moved, cheek);
    director.mainLoop(eng::platform::kFrameStep);
    timeFrames(state);
    touch(eng::TouchPhase::Ended, cheek);
}
BENCHMARK(BM_MakeUpFrame)->Unit(benchmark::kMicrosecond);

// --- the facial spa ------------------------------------------------------------

void spaFrame() {
    eng::Director::get().mainLoop(eng::platform::kFrameStep);
    glFinish();
}

// The spa for heroine 1; `rinsing` leaves the blue cream's shower held over
// the face with its 3500 drops in full flow, otherwise the water and the
// steam wait parked above the screen.
void enterSpa(bool rinsing) {
    useGameAssets();
    GoogleAnalytics::setEndpoint("none");
    gameState.girlid = 1;
    eng::Director::get().replaceScene(wedding_makeover::scene());
    spaFrame();
    if (!rinsing) return;
    tap(eng::Director::get().runningScene(), "bluemask_cream1");
    spaFrame();
    touch(eng::TouchPhase::Began, {172, 101});  // its brush paints the mask on
    for (int i = 0; i < 90; ++i) {
        touch(eng::TouchPhase::Moved, {300 + float(i % 10) * 15, 400 + float(i % 7) * 20});
        spaFrame();
    }
    touch(eng::TouchPhase::Ended, {372, 480});
    touch(eng::TouchPhase::Began, {652, 50});  // the shower, until its water is full
    for (int i = 0; i < 5 * 60; ++i) {
        touch(eng::TouchPhase::Moved, {480 + float(i % 10) * 8, 380});
        spaFrame();
    }
}

// Between treatments (0), or rinsing (1): each frame then brings one move of
// the shower over the face.
void BM_SpaFrame(benchmark::State& state) {
    const bool rinsing = state.range(0) != 0;
    enterSpa(rinsing);
    auto& director = eng::Director::get();
    int i = 0;
    for (auto _ : state) {
        if (rinsing) touch(eng::TouchPhase::Moved, {480 + float(i++ % 10) * 8, 380});
        director.mainLoop(eng::platform::kFrameStep);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    reportFrame(state);
    if (rinsing) touch(eng::TouchPhase::Ended, {480, 380});
}
BENCHMARK(BM_SpaFrame)->ArgName("rinsing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// --- the spray's frames as shown -------------------------------------------

// Whole frames, the GL's work (the rasteriser's) included: what a frame of
// the spray costs before it can show. Counters: the median, the 95th
// percentile and the slowest, in milliseconds.
void timeShownFrames(benchmark::State& state, const std::function<void(long)>& beforeFrame) {
    std::vector<double> ms;
    long i = 0;
    // Frames run untimed before this one may still be queued in the GL: the
    // first timed frame must not pay for them.
    glFinish();
    for (auto _ : state) {
        beforeFrame(i++);
        auto t0 = std::chrono::steady_clock::now();
        eng::Director::get().mainLoop(eng::platform::kFrameStep);
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        state.SetIterationTime(ms.back() / 1e3);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters["max_ms"] = ms.back();
    reportFrame(state);
}

// The bath's shower held over the heroine's head, its spray in full flow.
void BM_BathSprayShown(benchmark::State& state) {
    enterBath(true);
    timeShownFrames(state, [](long) {});
    leaveBathShower();
}
BENCHMARK(BM_BathSprayShown)->UseManualTime()->Unit(benchmark::kMillisecond);

// The bath as shown with its spray parked out of sight: the rest of the frame.
void BM_BathParkedShown(benchmark::State& state) {
    enterBath(false);
    timeShownFrames(state, [](long) {});
}
BENCHMARK(BM_BathParkedShown)->UseManualTime()->Unit(benchmark::kMillisecond);

// The spa between treatments, as shown: the face and its layers, bubbles
// rising, nothing in hand.
void BM_SpaRestingShown(benchmark::State& state) {
    enterSpa(false);
    timeShownFrames(state, [](long) {});
}
BENCHMARK(BM_SpaRestingShown)->UseManualTime()->Unit(benchmark::kMillisecond);

// The spa's rinse, one move of the shower over the face each frame.
void BM_SpaSprayShown(benchmark::State& state) {
    enterSpa(true);
    timeShownFrames(state, [](long i) { touch(eng::TouchPhase::Moved, {480 + float(i % 10) * 8, 380}); });
    touch(eng::TouchPhase::Ended, {480, 380});
}
BENCHMARK(BM_SpaSprayShown)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
