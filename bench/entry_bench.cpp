// Entering each activity from the activity menu, headless on Mesa, as a
// player does: the menu shows the activity's card for half a second (30
// frames, each started on the 60 Hz beat), the card is tapped, and the time
// runs from the tap to the end of the activity's first frame with the GL's
// work done (what the player waits for). Every entry is cold: the menu drops
// the last activity's pictures.
//
// Counters: menu_frame_max_ms, the slowest of the menu's frames while the
// card shows (work done ahead of the tap must not slow them); build_ms and
// first_frame_ms, the entry's two parts (the tap's handling, which builds the
// activity, and its first frame), on average. Then, for the spa, its warm
// build (its pictures already loaded).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "Game.h"
#include "engine/base/Log.h"
#include "services/GameState.h"
#include "services/GoogleAnalytics.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// A node's centre in frame pixels (origin top-left, one design point a pixel).
eng::Vec2 framePointOf(const std::string& name) {
    eng::Scene* scene = eng::Director::get().runningScene();
    eng::Node* n = scene ? scene->findByName(name) : nullptr;
    if (!n) {
        std::fprintf(stderr, "no node \"%s\" in the running scene\n", name.c_str());
        std::exit(1);
    }
    const eng::Vec2 p = n->parent()->convertToWorldSpace(n->position());
    return eng::Vec2(p.x, 1024 - p.y);
}

void touch(eng::TouchPhase phase, eng::Vec2 framePoint) {
    eng::Director::get().handleTouches(phase, {1}, {framePoint});
}

void tapNode(const std::string& name) {
    const eng::Vec2 p = framePointOf(name);
    touch(eng::TouchPhase::Began, p);
    touch(eng::TouchPhase::Ended, p);
    eng::Director::get().mainLoop(bench::kFrame);
}

void BM_EnterActivity(benchmark::State& state) {
    bench::Game& game = bench::game();
    eng::setLogEcho(false);
    GoogleAnalytics::setEndpoint("none");
    gameState.girlid = 1;
    const int shown = int(state.range(0));
    double menuMax = 0, build = 0, first = 0;
    for (auto _ : state) {
        game.open(ui::SceneId::ActivityMenu);
        for (int i = 0; i < shown; ++i) tapNode("nextArrow");
        // Half a second of the menu at 60 frames a second, as a player sees
        // it: what decodes behind it gets that long.
        const auto shownFrom = Clock::now();
        for (int i = 0; i < 30; ++i) {
            auto t = Clock::now();
            bench::shownFrame();
            menuMax = std::max(menuMax, msSince(t));
            std::this_thread::sleep_until(shownFrom + (i + 1) * std::chrono::microseconds(16667));
        }
        eng::Scene* menu = eng::Director::get().runningScene();
        const eng::Vec2 card = framePointOf("activity");
        auto t0 = Clock::now();
        touch(eng::TouchPhase::Began, card);  // the tap builds the activity
        const double built = msSince(t0);
        bench::shownFrame();
        const double shown = msSince(t0);
        state.SetIterationTime(shown / 1e3);
        build += built;
        first += shown - built;
        touch(eng::TouchPhase::Ended, card);
        if (eng::Director::get().runningScene() == menu) {
            state.SkipWithError("the tap did not open the activity");
            return;
        }
        for (int i = 0; i < 5; ++i) bench::shownFrame();
    }
    state.counters["menu_frame_max_ms"] = menuMax;
    state.counters["build_ms"] = build / double(state.iterations());
    state.counters["first_frame_ms"] = first / double(state.iterations());
}
BENCHMARK(BM_EnterActivity)
    ->ArgName("card")  // 0 spa, 1 bath, 2 make-up, 3 dress-up
    ->DenseRange(0, 3)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The spa built again while the running one holds its pictures. The GL's
// work that the build leaves waiting is done before the next one starts,
// outside the time.
void BM_SpaWarmBuild(benchmark::State& state) {
    bench::Game& game = bench::game();
    eng::setLogEcho(false);
    GoogleAnalytics::setEndpoint("none");
    gameState.girlid = 1;
    game.open(ui::SceneId::FacialSpa);
    bench::shownFrame();
    for (auto _ : state) {
        eng::Ptr<eng::Scene> again = ui::buildScene(ui::SceneId::FacialSpa);
        state.PauseTiming();
        glFinish();
        again = nullptr;
        glFinish();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpaWarmBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
