// The engine's frame submission against SDL2's own SDL_Renderer (its GL ES 2
// backend) on the same Mesa driver, drawing the same sprite list: the same
// four textures, positions, sizes and rotations, a third of them moving every
// frame. Each iteration submits one frame through each, in turn, so a machine
// that speeds up or slows down during the run moves both alike; the counters
// are the median times and their ratio.
//
// Submission is what the CPU does to hand a frame to the GL: the scene walk,
// the vertices, the uploads and the draw calls. The rasteriser's work
// (glFinish) is kept out of both timings. engine_gl_us is the part of the
// engine's time spent in the GL calls of the frame's end (uploads and draw
// calls, where the driver transforms, sets up and bins every triangle): the
// share no renderer on top of this driver can save.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Stage.h"
#include "engine/scene/Sprite.h"

namespace {

using bench::kHeight;
using bench::kSide;
using bench::kTextures;
using bench::kWidth;

// Where a moving sprite is in frame n: a short diagonal run, then back.
float wobble(long frame) { return float(frame % 16); }

struct SdlSide {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_GLContext gl = nullptr;
    std::vector<SDL_Texture*> textures;

    SdlSide() {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // A window without a display: SDL's offscreen driver on EGL, Mesa's
        // software GL like the engine's context.
        if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("SDL video");
        window = SDL_CreateWindow("versus", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) fail("SDL window");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) fail("SDL renderer");
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer, &info);
        if (std::string(info.name) != "opengles2") fail("SDL's GL ES 2 renderer");
        gl = SDL_GL_GetCurrentContext();
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (int i = 0; i < kTextures; ++i) {
            eng::Image img = bench::spriteImage(i);
            SDL_Texture* t =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
            SDL_UpdateTexture(t, nullptr, img.rgba.data(), kSide * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            textures.push_back(t);
        }
        SDL_RenderFlush(renderer);
    }

    [[noreturn]] static void fail(const char* what) {
        std::fprintf(stderr, "%s: %s\n", what, SDL_GetError());
        std::exit(1);
    }

    // SDL keeps its own idea of the current context and skips a switch to the
    // one it thinks is current, so it is told the engine's context was in between.
    void makeCurrent() {
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_MakeCurrent(window, gl);
    }
};

SdlSide& sdlSide() {
    static SdlSide side;
    return side;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Pixels of a frame that are not the black it was cleared to.
template <class Read>
long litPixels(Read read) {
    const std::vector<uint8_t> px = read();
    long lit = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4) lit += (px[i] | px[i + 1] | px[i + 2]) != 0;
    return lit;
}

void BM_VersusSdlRenderer(benchmark::State& state) {
    bench::Stage& engine = bench::stage();
    SdlSide& sdl = sdlSide();
    const std::vector<bench::Placement> list = bench::spriteList(int(state.range(0)));

    // Creating SDL's side leaves its context current; the engine's scene must
    // not reach the GL through it (its program and buffer names would land on
    // SDL's, and SDL's own draws would then go nowhere).
    engine.context.makeCurrent();
    auto scene = eng::Scene::create();
    std::vector<eng::Sprite*> moving;
    for (const bench::Placement& p : list) {
        auto s = eng::Sprite::createWithTexture(engine.textures[size_t(p.texture)]);
        s->setPosition(p.x, p.y);
        s->setRotation(p.degrees);
        if (p.moves) moving.push_back(s.get());
        scene->addChild(s);
    }
    auto& director = eng::Director::get();
    director.replaceScene(scene);
    director.mainLoop(1.0f / 60);  // the scene is on the stage
    glFinish();

    using Clock = std::chrono::steady_clock;
    std::vector<double> engineUs, engineGlUs, sdlUs;
    eng::Renderer& renderer = eng::Renderer::get();
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        const float d = wobble(frame);

        engine.context.makeCurrent();
        auto t0 = Clock::now();
        size_t m = 0;
        for (const bench::Placement& p : list)
            if (p.moves) moving[m++]->setPosition(p.x + d, p.y + d);
        // What the director's drawScene() does, with the frame's end timed apart.
        renderer.setViewport(0, 0, kWidth, kHeight);
        renderer.setProjection(kWidth, kHeight);
        renderer.beginFrame();
        scene->visit(renderer, eng::Affine::identity());
        auto tGl = Clock::now();
        renderer.endFrame();
        auto t1 = Clock::now();
        glFinish();

        sdl.makeCurrent();
        auto t2 = Clock::now();
        SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
        SDL_RenderClear(sdl.renderer);
        for (const bench::Placement& p : list) {
            const float x = p.moves ? p.x + d : p.x, y = p.moves ? p.y + d : p.y;
            // SDL's origin is the top-left corner: the same place, y flipped.
            const SDL_FRect dst{x - kSide / 2.0f, float(kHeight) - y - kSide / 2.0f, float(kSide), float(kSide)};
            SDL_RenderCopyExF(sdl.renderer, sdl.textures[size_t(p.texture)], nullptr, &dst, p.degrees, nullptr,
                              SDL_FLIP_NONE);
        }
        SDL_RenderFlush(sdl.renderer);
        auto t3 = Clock::now();
        glFinish();

        const double e = std::chrono::duration<double, std::micro>(t1 - t0).count();
        const double s = std::chrono::duration<double, std::micro>(t3 - t2).count();
        engineUs.push_back(e);
        engineGlUs.push_back(std::chrono::duration<double, std::micro>(t1 - tGl).count());
        sdlUs.push_back(s);
        state.SetIterationTime(e / 1e6);
    }
    // The timings compare like with like only if both drew the frame.
    engine.context.makeCurrent();
    const long engineLit = litPixels([&engine] {
        std::vector<uint8_t> px(size_t(kWidth) * kHeight * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, engine.context.framebuffer());
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    });
    sdl.makeCurrent();
    const long sdlLit = litPixels([&sdl] {
        std::vector<uint8_t> px(size_t(kWidth) * kHeight * 4);
        SDL_RenderReadPixels(sdl.renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(), kWidth * 4);
        return px;
    });
    engine.context.makeCurrent();
    if (engineLit == 0 || std::abs(sdlLit - engineLit) > engineLit / 50) {
        state.SkipWithError(("the two drew different frames: " + std::to_string(engineLit) + " and " +
                             std::to_string(sdlLit) + " pixels lit")
                                .c_str());
        return;
    }
    const double e = median(engineUs), s = median(sdlUs);
    state.counters["engine_us"] = e;
    state.counters["engine_gl_us"] = median(engineGlUs);
    state.counters["sdl_us"] = s;
    state.counters["sdl/engine"] = e > 0 ? s / e : 0;
    state.counters["drawCalls"] = renderer.lastFrame().drawCalls;
}
BENCHMARK(BM_VersusSdlRenderer)->Arg(100)->Arg(600)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
