/*
 * Turns the driver's requests into calls on the headless host, the Java-side entry points and the
 * settings store. tap and drag are built from touch and frames, so the game runs a frame between
 * one touch phase and the next. Requests that can fail return false, and the file writers also
 * fill in the error text for the caller.
 */
#include "app/driver/Game.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "app/driver/StateDump.h"
#include "app/shell/NativeEntry.h"
#include "engine/Engine.h"
#include "engine/base/StopSignal.h"
#include "engine/net/HttpClient.h"
#include "engine/store/Settings.h"

namespace driver {

Game::Game(const Options& options)
    : host_(native::hooks(), {options.width, options.height, options.skipDrawing}) {}

void Game::touch(eng::TouchPhase phase, int id, float x, float y) {
    eng::Size design = eng::Director::get().winSize();
    // The subtraction turns y to count from the top: with a design height of 1024, a y of 24
    // becomes 1000 before it is scaled to frame pixels.
    eng::Vec2 frame = eng::glView().designToFrame(eng::Vec2(x, design.height - y));
    host_.touch(phase, id, frame);
}

void Game::tap(int id, eng::Vec2 p) {
    touch(eng::TouchPhase::Began, id, p.x, p.y);
    frames(1);
    touch(eng::TouchPhase::Ended, id, p.x, p.y);
    frames(1);
}

void Game::drag(int id, eng::Vec2 from, eng::Vec2 to, long moves) {
    touch(eng::TouchPhase::Began, id, from.x, from.y);
    // Counting from 1 makes the last move land on the end point: 4 moves give t = 0.25, 0.5, 0.75
    // and 1. With no moves the loop is skipped, and so is the division.
    for (long i = 1; i <= moves; ++i) {
        float t = float(i) / float(moves);
        touch(eng::TouchPhase::Moved, id, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        frames(1);
    }
    touch(eng::TouchPhase::Ended, id, to.x, to.y);
    frames(1);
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
    // Polling comes before the tests, so even a wait of 0 seconds polls once. Running out of time
    // ends the wait without an error.
    while (true) {
        http.poll();
        if (http.pending() == 0 || std::chrono::steady_clock::now() > deadline || eng::stopSignal()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool Game::screenshot(const std::string& file, std::string& error) {
    eng::Image image = host_.readFrame();
    if (image.savePng(file, error)) return true;
    error = "cannot write the screenshot: " + error;
    return false;
}

bool Game::dump(const std::string& file, std::string& error) {
    host_.drawIfSkipped();  // the frame's statistics are those of the frame as drawn
    std::string text = stateDump().dump(1) + "\n";
    if (file == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(file, std::ios::binary);
    out << text;
    // A stream that failed to open stays failed through the write, so this test catches that too.
    if (out) return true;
    error = "cannot write the dump";
    return false;
}

}  // namespace driver
