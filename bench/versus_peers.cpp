// The engine's frame against its peers on the same Mesa driver, drawing the
// same sprite list from the same atlas (four pictures on one texture): the
// same positions, sizes and rotations, none or one in ten of them moving
// every frame. The peers: SDL2's SDL_Renderer (its GL ES 2 backend, batching
// on), SFML drawing one sprite object per sprite, SFML drawing one vertex
// array its user keeps and updates where sprites moved, and the floor: one
// static vertex buffer drawn with one draw call, nothing uploaded, the
// cheapest frame of these sprites there can be. (raylib has no Debian
// package, so it is not among them.)
//
// Each iteration submits one frame through each, in turn, so a machine that
// speeds up or slows down during the run moves all alike; each timed frame
// follows an untimed one of the same contender. The counters are
// median times and ratios over the engine's (above 1: the engine is faster),
// and the engine's over the floor's. Submission is what the CPU does to hand
// a frame to the GL: the scene walk, the vertices, the uploads and the draw
// calls; the rasteriser's work (glFinish) is kept out of every timing.
//
// After the run each frame is read back and compared with the engine's: a
// peer that drew a different picture is an error, and the bench exits 1.
//
// SFML draws through GLX, so it needs an X display (xvfb-run gives one);
// without one its rows are errors too. It runs on a thread of its own, so its
// context never meets the EGL ones on a thread.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <SFML/Graphics.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Stage.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Sprite.h"

namespace {

using bench::kHeight;
using bench::kSide;
using bench::kTextures;
using bench::kWidth;
using Clock = std::chrono::steady_clock;
using Pixels = std::vector<uint8_t>;  // RGBA, rows top to bottom

bool g_failed = false;

double usSince(Clock::time_point t0) { return std::chrono::duration<double, std::micro>(Clock::now() - t0).count(); }

// The atlas: picture i in the cell at (64 (i % 2), 64 (i / 2)), transparent
// around it, so no picture's filtering reaches another's pixels.
constexpr int kAtlas = 128, kCell = 64;
int cellX(int i) { return kCell * (i % 2); }
int cellY(int i) { return kCell * (i / 2); }

eng::Image atlasImage() {
    eng::Image atlas;
    atlas.width = atlas.height = kAtlas;
    atlas.rgba.assign(size_t(kAtlas) * kAtlas * 4, 0);
    for (int i = 0; i < kTextures; ++i) {
        const eng::Image pic = bench::spriteImage(i);
        for (int y = 0; y < kSide; ++y)
            std::copy_n(pic.rgba.begin() + y * kSide * 4, kSide * 4,
                        atlas.rgba.begin() + ((cellY(i) + y) * kAtlas + cellX(i)) * 4);
    }
    return atlas;
}

// Where a moving sprite is in frame n: a short diagonal run, then back.
float wobble(long frame) { return float(frame % 16); }

// A sprite's corners BL, BR, TL, TR, origin bottom-left: its picture about
// its centre, turned clockwise, worked out as the engine's sprites do, to the bit.
void corners(const bench::Placement& p, float d, float out[4][2]) {
    const float rad = p.degrees * float(M_PI) / 180.0f;
    const float c = p.degrees != 0 ? std::cos(rad) : 1, s = p.degrees != 0 ? std::sin(rad) : 0;
    const float h = kSide / 2.0f, x = p.x + d, y = p.y + d;
    const float a = c, b = -s, tx = x - (a * h + s * h), ty = y - (b * h + c * h);
    const float local[4][2] = {{0, 0}, {kSide, 0}, {0, kSide}, {kSide, kSide}};
    for (int k = 0; k < 4; ++k) {
        out[k][0] = a * local[k][0] + s * local[k][1] + tx;
        out[k][1] = b * local[k][0] + c * local[k][1] + ty;
    }
}

// --- the floor: one static buffer, one draw call ---------------------------

const char* kFloorVs = R"(
attribute vec2 aPos;
attribute vec2 aUV;
attribute vec4 aTint;
uniform vec2 uScale;
varying vec2 vUV;
varying vec4 vTint;
void main() {
    vUV = aUV;
    vTint = aTint;
    gl_Position = vec4(aPos * uScale - 1.0, 0.0, 1.0);
}
)";
const char* kFloorFs = R"(
precision mediump float;
uniform sampler2D uTex;
varying vec2 vUV;
varying vec4 vTint;
void main() { gl_FragColor = texture2D(uTex, vUV) * vTint; }
)";

struct Floor {
    GLuint program = 0, vbo = 0, ibo = 0;
    GLint uScale = -1;
    int quads = 0;

    explicit Floor(const std::vector<bench::Placement>& list) {
        auto shader = [](GLenum type, const char* src) {
            GLuint s = glCreateShader(type);
            glShaderSource(s, 1, &src, nullptr);
            glCompileShader(s);
            return s;
        };
        program = glCreateProgram();
        glAttachShader(program, shader(GL_VERTEX_SHADER, kFloorVs));
        glAttachShader(program, shader(GL_FRAGMENT_SHADER, kFloorFs));
        glBindAttribLocation(program, 0, "aPos");
        glBindAttribLocation(program, 1, "aUV");
        glBindAttribLocation(program, 2, "aTint");
        glLinkProgram(program);
        uScale = glGetUniformLocation(program, "uScale");
        // The engine's vertex: place, picture coordinates and an untinted colour.
        std::vector<eng::Vertex> v;
        std::vector<GLushort> idx;
        for (const bench::Placement& p : list) {
            float c[4][2];
            corners(p, 0, c);
            const float u0 = float(cellX(p.texture)) / kAtlas, u1 = float(cellX(p.texture) + kSide) / kAtlas;
            const float v0 = float(cellY(p.texture)) / kAtlas, v1 = float(cellY(p.texture) + kSide) / kAtlas;
            const float uv[4][2] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
            const GLushort base = GLushort(v.size());
            for (int k = 0; k < 4; ++k) v.push_back({c[k][0], c[k][1], uv[k][0], uv[k][1], 255, 255, 255, 255});
            idx.insert(idx.end(), {base, GLushort(base + 1), GLushort(base + 2), GLushort(base + 2),
                                   GLushort(base + 1), GLushort(base + 3)});
        }
        quads = int(list.size());
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(eng::Vertex)), v.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(GLushort)), idx.data(), GL_STATIC_DRAW);
    }
    ~Floor() {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteProgram(program);
    }

    void frame(GLuint fbo, GLuint texture) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glUniform2f(uScale, 2.0f / kWidth, 2.0f / kHeight);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(eng::Vertex), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(eng::Vertex), reinterpret_cast<const void*>(8));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(eng::Vertex), reinterpret_cast<const void*>(16));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    }
};

Pixels readFramebuffer(GLuint fbo) {
    Pixels bottomUp(size_t(kWidth) * kHeight * 4), px(bottomUp.size());
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t stride = size_t(kWidth) * 4;
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(bottomUp.begin() + (kHeight - 1 - y) * stride, stride, px.begin() + y * stride);
    return px;
}

// --- SDL_Renderer ----------------------------------------------------------

struct SdlSide {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_GLContext gl = nullptr;
    SDL_Texture* atlas = nullptr;

    SdlSide() {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        // Naming a driver turns SDL's batching off unless asked for: it is its fastest way.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // A window without a display: SDL's offscreen driver on EGL, Mesa's
        // software GL like the engine's context.
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("SDL video");
        window = SDL_CreateWindow("versus", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) fail("SDL window");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) fail("SDL renderer");
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer, &info);
        if (std::string(info.name) != "opengles2") fail("SDL's GL ES 2 renderer");
        gl = SDL_GL_GetCurrentContext();
        const std::vector<uint8_t> pm = eng::premultiplyAlpha(atlasImage().rgba);
        atlas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kAtlas, kAtlas);
        SDL_UpdateTexture(atlas, nullptr, pm.data(), kAtlas * 4);
        // The engine's blend: premultiplied pixels over what is there.
        SDL_SetTextureBlendMode(atlas, SDL_ComposeCustomBlendMode(
                                           SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                           SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                           SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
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

    void frame(const std::vector<bench::Placement>& list, float d) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const bench::Placement& p : list) {
            const float x = p.moves ? p.x + d : p.x, y = p.moves ? p.y + d : p.y;
            const SDL_Rect src{cellX(p.texture), cellY(p.texture), kSide, kSide};
            // SDL's origin is the top-left corner: the same place, y flipped.
            const SDL_FRect dst{x - kSide / 2.0f, float(kHeight) - y - kSide / 2.0f, float(kSide), float(kSide)};
            SDL_RenderCopyExF(renderer, atlas, &src, &dst, p.degrees, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(renderer);
    }

    Pixels read() {
        Pixels px(size_t(kWidth) * kHeight * 4);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(), kWidth * 4);
        return px;
    }
};

SdlSide& sdlSide() {
    static SdlSide side;
    return side;
}

// --- SFML, on a thread of its own ------------------------------------------

// Runs jobs on one thread, each to its end before run() returns.
class Worker {
public:
    Worker() : thread_([this] { loop(); }) {}
    ~Worker() {
        run(nullptr);
        thread_.join();
    }
    void run(std::function<void()> job) {
        std::unique_lock<std::mutex> lock(m_);
        const bool stop = !job;
        job_ = std::move(job);
        pending_ = true;
        cv_.notify_all();
        if (!stop) cv_.wait(lock, [this] { return !pending_; });
    }

private:
    void loop() {
        for (;;) {
            std::unique_lock<std::mutex> lock(m_);
            cv_.wait(lock, [this] { return pending_; });
            if (!job_) return;
            job_();
            pending_ = false;
            cv_.notify_all();
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    std::function<void()> job_;
    bool pending_ = false;
    std::thread thread_;
};

struct SfmlSide {
    sf::RenderTexture target;
    sf::Texture atlas;
    // The engine's blend: premultiplied pixels over what is there.
    sf::RenderStates states{sf::BlendMode(sf::BlendMode::One, sf::BlendMode::OneMinusSrcAlpha)};
    std::vector<sf::Sprite> sprites;
    sf::VertexArray array{sf::Triangles};
    bool ok = false;

    SfmlSide() {
        if (!std::getenv("DISPLAY")) return;
        if (!target.create(kWidth, kHeight)) return;
        const std::vector<uint8_t> pm = eng::premultiplyAlpha(atlasImage().rgba);
        if (!atlas.create(kAtlas, kAtlas)) return;
        atlas.update(pm.data());
        atlas.setSmooth(true);
        states.texture = &atlas;
        ok = true;
    }

    // SFML's origin is the top-left corner: the same places, y flipped.
    void place(const std::vector<bench::Placement>& list) {
        sprites.clear();
        array.resize(list.size() * 6);
        for (size_t i = 0; i < list.size(); ++i) {
            const bench::Placement& p = list[i];
            sf::Sprite s(atlas, sf::IntRect(cellX(p.texture), cellY(p.texture), kSide, kSide));
            s.setOrigin(kSide / 2.0f, kSide / 2.0f);
            s.setPosition(p.x, float(kHeight) - p.y);
            s.setRotation(p.degrees);
            sprites.push_back(s);
            setQuad(i, p, 0);
        }
    }
    void setQuad(size_t i, const bench::Placement& p, float d) {
        float c[4][2];
        corners(p, d, c);
        const float u0 = float(cellX(p.texture)), u1 = u0 + kSide, v0 = float(cellY(p.texture)), v1 = v0 + kSide;
        const float uv[4][2] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
        const int order[6] = {0, 1, 2, 2, 1, 3};
        for (int k = 0; k < 6; ++k) {
            const int j = order[k];
            array[i * 6 + size_t(k)] = sf::Vertex(sf::Vector2f(c[j][0], float(kHeight) - c[j][1]), sf::Color::White,
                                                  sf::Vector2f(uv[j][0], uv[j][1]));
        }
    }

    void spriteFrame(const std::vector<bench::Placement>& list, float d) {
        target.clear(sf::Color::Black);
        for (size_t i = 0; i < list.size(); ++i) {
            const bench::Placement& p = list[i];
            if (p.moves) sprites[i].setPosition(p.x + d, float(kHeight) - (p.y + d));
            target.draw(sprites[i], states);
        }
    }
    void arrayFrame(const std::vector<bench::Placement>& list, float d) {
        target.clear(sf::Color::Black);
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].moves) setQuad(i, list[i], d);
        target.draw(array, states);
    }
    void finish() {
        target.display();
        glFinish();
    }
    Pixels read() {
        sf::Image img = target.getTexture().copyToImage();
        return Pixels(img.getPixelsPtr(), img.getPixelsPtr() + size_t(kWidth) * kHeight * 4);
    }
};

struct Sfml {
    Worker worker;
    SfmlSide* side = nullptr;
    Sfml() {
        worker.run([this] { side = new SfmlSide(); });
    }
    ~Sfml() {
        worker.run([this] { delete side; });
    }
};

Sfml& sfml() {
    static Sfml s;
    return s;
}

// --- the comparison --------------------------------------------------------

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Pixels that differ between two frames.
long differingPixels(const Pixels& a, const Pixels& b) {
    if (a.size() != b.size()) return long(a.size() / 4);
    long n = 0;
    for (size_t i = 0; i < a.size(); i += 4) n += std::memcmp(&a[i], &b[i], 4) != 0;
    return n;
}

// Pixels a frame's sprites cover (not the black it was cleared to).
long litPixels(const Pixels& px) {
    long n = 0;
    for (size_t i = 0; i < px.size(); i += 4) n += (px[i] | px[i + 1] | px[i + 2]) != 0;
    return n;
}

// A peer that places corners with its own arithmetic (its own sine, its own
// flip of y, its own projection) puts a rotated edge a rounding away, and a
// pixel centre on that edge then falls on the other side: such pixels are a
// few in ten thousand of those drawn. A wrong picture, place, turn or blend
// changes most of them. The floor, built with the engine's arithmetic, must
// match to the pixel.
constexpr double kEdgeShare = 0.002;

struct Contender {
    const char* name;
    std::vector<double> us;
    Pixels last;
};

void BM_Peers(benchmark::State& state) {
    bench::Stage& engine = bench::stage();
    SdlSide& sdl = sdlSide();
    Sfml& sf = sfml();
    const int moveEvery = int(state.range(1));
    const std::vector<bench::Placement> list = bench::spriteList(int(state.range(0)), moveEvery);

    // Creating SDL's side leaves its context current; the engine's scene must
    // not reach the GL through it.
    engine.context.makeCurrent();
    static eng::Ptr<eng::Texture> atlas = eng::Texture::fromImage(atlasImage(), "peer atlas");
    std::vector<eng::Ptr<eng::Texture>> pictures;
    for (int i = 0; i < kTextures; ++i) {
        eng::PackedPicture where;
        where.x = cellX(i);
        where.y = cellY(i);
        where.width = where.height = where.fullWidth = where.fullHeight = kSide;
        pictures.push_back(eng::Texture::region(atlas, "peer picture " + std::to_string(i), where));
    }
    auto scene = eng::Scene::create();
    std::vector<eng::Sprite*> moving;
    for (const bench::Placement& p : list) {
        auto s = eng::Sprite::createWithTexture(pictures[size_t(p.texture)]);
        s->setPosition(p.x, p.y);
        s->setRotation(p.degrees);
        if (p.moves) moving.push_back(s.get());
        scene->addChild(s);
    }
    auto& director = eng::Director::get();
    director.replaceScene(scene);
    director.mainLoop(eng::platform::kFrameStep);  // the scene is on the stage
    glFinish();
    Floor floor(list);
    if (sf.side->ok) sf.worker.run([&] { sf.side->place(list); });

    Contender engineC{"engine", {}, {}}, floorC{"floor", {}, {}}, sdlC{"sdl", {}, {}}, sfmlC{"sfml_sprites", {}, {}},
        arrayC{"sfml_array", {}, {}};
    eng::Renderer& renderer = eng::Renderer::get();
    auto engineFrame = [&](float d) {
        size_t m = 0;
        for (const bench::Placement& p : list)
            if (p.moves) moving[m++]->setPosition(p.x + d, p.y + d);
        // What the director's drawScene() does.
        renderer.setViewport(0, 0, kWidth, kHeight);
        renderer.setProjection(kWidth, kHeight);
        renderer.beginFrame();
        scene->visit(renderer, eng::Affine::identity());
        renderer.endFrame();
    };
    // Each contender's timed frame follows an untimed one of its own, drawn
    // where the last timed frame left its sprites: that one pays for the
    // switch of context and of GL state and brings its own data back into the
    // caches, so every timed frame is a second frame in a row, as a running
    // game's are, and only the moving tenth has changed since.
    auto timed = [](Contender& c, const std::function<void()>& untimed, const std::function<void()>& frame,
                    const std::function<void()>& finish) {
        untimed();
        finish();
        const auto t0 = Clock::now();
        frame();
        c.us.push_back(usSince(t0));
        finish();
    };
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        const float d = wobble(frame), before = wobble(frame - 1);

        engine.context.makeCurrent();
        timed(engineC, [&] { engineFrame(before); }, [&] { engineFrame(d); }, glFinish);
        const auto floorFrame = [&] { floor.frame(engine.context.framebuffer(), atlas->glName()); };
        timed(floorC, floorFrame, floorFrame, glFinish);

        sdl.makeCurrent();
        timed(sdlC, [&] { sdl.frame(list, before); }, [&] { sdl.frame(list, d); }, glFinish);

        if (sf.side->ok) {
            sf.worker.run([&] {
                SfmlSide& side = *sf.side;
                const auto finish = [&side] { side.finish(); };
                timed(sfmlC, [&] { side.spriteFrame(list, before); }, [&] { side.spriteFrame(list, d); }, finish);
                timed(arrayC, [&] { side.arrayFrame(list, before); }, [&] { side.arrayFrame(list, d); }, finish);
            });
        }
        state.SetIterationTime(engineC.us.back() / 1e6);
    }
    state.counters["drawCalls"] = renderer.lastFrame().drawCalls;

    // Every frame is read back: the engine's last one, and each peer's drawing of it.
    auto fail = [&state](const std::string& why) {
        g_failed = true;
        state.SkipWithError(why.c_str());
    };
    engine.context.makeCurrent();
    renderer.beginFrame();
    scene->visit(renderer, eng::Affine::identity());
    renderer.endFrame();
    engineC.last = readFramebuffer(engine.context.framebuffer());
    sdl.makeCurrent();
    sdlC.last = sdl.read();
    engine.context.makeCurrent();
    std::vector<Contender*> peers = {&sdlC};
    if (moveEvery == 0) {
        // The floor stands still: it is the frame only when nothing moves.
        floor.frame(engine.context.framebuffer(), atlas->glName());
        floorC.last = readFramebuffer(engine.context.framebuffer());
        peers.push_back(&floorC);
    }
    if (sf.side->ok) {
        sf.worker.run([&] {
            sf.side->spriteFrame(list, wobble(frame));
            sf.side->finish();
            sfmlC.last = sf.side->read();
            sf.side->arrayFrame(list, wobble(frame));
            sf.side->finish();
            arrayC.last = sf.side->read();
        });
        peers.push_back(&sfmlC);
        peers.push_back(&arrayC);
    }
    const double e = median(engineC.us);
    state.counters["engine_us"] = e;
    state.counters["floor_us"] = median(floorC.us);
    state.counters["engine/floor"] = e / median(floorC.us);
    for (Contender* c : {&sdlC, &sfmlC, &arrayC}) {
        if (c->us.empty()) continue;
        state.counters[std::string(c->name) + "_us"] = median(c->us);
        state.counters[std::string(c->name) + "/engine"] = median(c->us) / e;
    }
    std::string wrong;
    const long lit = litPixels(engineC.last);
    if (lit == 0) wrong = "the engine drew nothing";
    for (Contender* c : peers) {
        const long diff = differingPixels(engineC.last, c->last);
        const long allowed = c == &floorC ? 0 : long(double(lit) * kEdgeShare);
        state.counters[std::string(c->name) + "_px_differ"] = double(diff);
        if (diff > allowed)
            wrong += std::string(wrong.empty() ? "" : ", ") + c->name + " " + std::to_string(diff) + " of " +
                     std::to_string(lit);
    }
    if (!sf.side->ok) fail("SFML needs an X display (run under xvfb-run)");
    else if (!wrong.empty()) fail("pixels differing from the engine's frame: " + wrong);
}
BENCHMARK(BM_Peers)
    ->ArgNames({"sprites", "moveEvery"})
    ->ArgsProduct({{100, 600, 2000}, {0, 10}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}
