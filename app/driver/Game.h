#pragma once
// The game under the driver's hands, on the headless platform: every kind of
// input the Java side can give, in design points. The script and the monkey
// both play through it.
#include <functional>
#include <string>

#include "app/driver/Options.h"
#include "engine/platform/headless/Headless.h"

namespace driver {

class Game {
public:
    explicit Game(const Options& options);

    // Makes the GL context and runs the renderer initialisation.
    bool start(std::string& error) { return host_.start(error); }

    // Runs n frames of the fixed step (none in the background, none once a stop
    // signal came); the after-frame hook runs after each.
    void frames(long n) { host_.frames(n); }
    void setAfterFrame(std::function<void()> hook) { host_.setAfterFrame(std::move(hook)); }
    long framesRun() const { return host_.framesRun(); }

    // Design points, origin bottom-left; the game gets frame pixels, origin
    // top-left, and converts them back itself.
    void touch(eng::TouchPhase phase, int id, float x, float y);
    // Down, one frame, up, one frame.
    void tap(int id, eng::Vec2 p);
    // Down at `from`, `moves` moves evenly along the line with one frame
    // after each, up at `to`, one frame.
    void drag(int id, eng::Vec2 from, eng::Vec2 to, long moves);
    void back() { host_.back(); }
    void background() { host_.background(); }
    void foreground() { host_.foreground(); }
    // The GL context is destroyed and made anew, as on a phone.
    bool loseContext(std::string& error) { return host_.loseContext(error); }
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
    eng::headless::Host host_;
};

}  // namespace driver
