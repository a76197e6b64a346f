#include "app/driver/Game.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "app/driver/StateDump.h"
#include "app/shell/NativeEntry.h"
#include "engine/Engine.h"
#include "engine/base/StopSignal.h"
#include "engine/render/RenderTexture.h"
#include "engine/net/HttpClient.h"
#include "engine/store/Settings.h"

namespace driver {

namespace {
constexpr float kFrameStep = 1.0f / 60;
}

bool Game::start(std::string& error) {
    if (!context_.create(options_.width, options_.height, error)) return false;
    eng::Director::get().setDrawing(!options_.skipDrawing);
    surfaceCreated();
    return true;
}

// What the Java side does when its GL surface is (re)created.
void Game::surfaceCreated() {
    eng::Renderer::get().setDefaultTarget(context_.framebuffer(), options_.width, options_.height);
    native::rendererInit(options_.width, options_.height);
}

void Game::frames(long n) {
    auto& director = eng::Director::get();
    for (long i = 0; i < n && !eng::stopSignal() && director.isAnimating(); ++i) {
        director.mainLoop(kFrameStep);
        if (director.isDrawing()) context_.present();
        ++framesRun_;
        if (afterFrame_) afterFrame_();
    }
}

void Game::touch(eng::TouchPhase phase, int id, float x, float y) {
    eng::Size design = eng::Director::get().winSize();
    eng::Vec2 frame = eng::glView().designToFrame(eng::Vec2(x, design.height - y));
    eng::Director::get().handleTouches(phase, {id}, {frame});
}

void Game::tap(int id, eng::Vec2 p) {
    touch(eng::TouchPhase::Began, id, p.x, p.y);
    frames(1);
    touch(eng::TouchPhase::Ended, id, p.x, p.y);
    frames(1);
}

void Game::drag(int id, eng::Vec2 from, eng::Vec2 to, long moves) {
    touch(eng::TouchPhase::Began, id, from.x, from.y);
    for (long i = 1; i <= moves; ++i) {
        float t = float(i) / float(moves);
        touch(eng::TouchPhase::Moved, id, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        frames(1);
    }
    touch(eng::TouchPhase::Ended, id, to.x, to.y);
    frames(1);
}

void Game::back() { eng::Director::get().handleBackKey(); }
void Game::background() { native::onPause(); }
void Game::foreground() { native::onResume(); }

bool Game::loseContext(std::string& error) {
    // A phone pauses the game before it takes the context away, and the
    // canvases' pixels are kept then.
    eng::RenderTexture::keepAllContents();
    context_.destroy();
    if (!context_.create(options_.width, options_.height, error)) return false;
    surfaceCreated();
    return true;
}

bool Game::java(const std::string& name, const std::string& text) {
    if (name == "ScaleMyView") native::ScaleMyView(text.c_str());
    else if (name == "isAdColonyAdAvailable") native::isAdColonyAdAvailable();
    else if (name == "AdColonyVideoShown") native::AdColonyVideoShown();
    else return false;
    return true;
}

void Game::setting(const std::string& key, bool value) {
    eng::Settings::get().setBool(key, value);
    eng::Settings::get().flush();
}

void Game::setting(const std::string& key, float value) {
    eng::Settings::get().setFloat(key, value);
    eng::Settings::get().flush();
}

// Delivers finished HTTP requests without advancing game time.
void Game::waitHttp(double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto& http = eng::HttpClient::get();
    while (true) {
        http.poll();
        if (http.pending() == 0 || std::chrono::steady_clock::now() > deadline || eng::stopSignal()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void Game::drawIfSkipped() {
    if (eng::Director::get().isDrawing()) return;
    eng::Director::get().drawScene();
    context_.present();
}

bool Game::screenshot(const std::string& file, std::string& error) {
    eng::Director::get().drawScene();
    eng::Image image = context_.readPixels();
    if (image.savePng(file, error)) return true;
    error = "cannot write the screenshot: " + error;
    return false;
}

bool Game::dump(const std::string& file, std::string& error) {
    drawIfSkipped();  // the frame's statistics are those of the frame as drawn
    std::string text = stateDump().dump(1) + "\n";
    if (file == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (out) return true;
    error = "cannot write the dump";
    return false;
}

}  // namespace driver
