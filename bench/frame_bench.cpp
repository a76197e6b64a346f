// One frame (actions, schedules, visit and draw submission) of a scene of
// many sprites that share a few textures, headless on Mesa.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include "Stage.h"
#include "engine/actions/Action.h"
#include "engine/scene/Sprite.h"

namespace {

void BM_Frame(benchmark::State& state) {
    bench::Stage& st = bench::stage();
    st.context.makeCurrent();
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

}  // namespace

BENCHMARK_MAIN();
