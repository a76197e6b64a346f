#pragma once
// The game under the driver's hands: a headless GL context standing in for
// the Java side's surface, and every kind of input the Java side can give,
// in design points. The script and the monkey both play through it.
#include <functional>
#include <string>

#include "app/driver/Options.h"
#include "engine/input/Touch.h"
#include "engine/platform/headless/EglContext.h"

namespace driver {

class Game {
public:
    explicit Game(const Options& options) : options_(options) {}

    // Makes the GL context and runs the renderer initialisation.
    bool start(std::string& error);

    // Runs n frames of 1/60 s (none in the background, none once a stop
    // signal came); the after-frame hook runs after each.
    void frames(long n);
    void setAfterFrame(std::function<void()> hook) { afterFrame_ = std::move(hook); }
    long framesRun() const { return framesRun_; }

    // Design points, origin bottom-left; the game gets frame pixels, origin
    // top-left, and converts them back itself.
    void touch(eng::TouchPhase phase, int id, float x, float y);
    // Down, one frame, up, one frame.
    void tap(int id, eng::Vec2 p);
    // Down at `from`, `moves` moves evenly along the line with one frame
    // after each, up at `to`, one frame.
    void drag(int id, eng::Vec2 from, eng::Vec2 to, long moves);
    void back();
    void background();
    void foreground();
    // The GL context is destroyed and made anew, as on a phone.
    bool loseContext(std::string& error);
    // The Java side's callbacks by name; false for a name it has not.
    bool java(const std::string& name, const std::string& text);
    // The Java side writes a stored setting and flushes.
    void setting(const std::string& key, bool value);
    void setting(const std::string& key, float value);
    void waitHttp(double seconds);

    bool screenshot(const std::string& file, std::string& error);
    // The state dump as text; "-" writes it to standard output.
    bool dump(const std::string& file, std::string& error);

private:
    void surfaceCreated();
    // When frames are not drawn, what is shown or dumped is drawn on demand.
    void drawIfSkipped();

    Options options_;
    eng::EglContext context_;
    std::function<void()> afterFrame_;
    long framesRun_ = 0;
};

}  // namespace driver
