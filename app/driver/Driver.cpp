#include "app/driver/Driver.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "app/shell/NativeEntry.h"
#include "app/driver/StateDump.h"
#include "engine/Engine.h"
#include "engine/base/StopSignal.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/headless/EglContext.h"
#include "engine/store/FileWriter.h"
#include "engine/store/Settings.h"
#include "services/GameState.h"

namespace driver {

namespace {

constexpr float kFrameStep = 1.0f / 60;

// A script line that cannot be run.
struct ScriptError {
    std::string message;
};

class Session {
public:
    explicit Session(const Options& o) : options_(o) {}

    bool start() {
        std::string error;
        if (!context_.create(options_.width, options_.height, error)) {
            std::fprintf(stderr, "corvella: cannot create a headless GL context: %s\n", error.c_str());
            return false;
        }
        surfaceCreated();
        return true;
    }

    void run(std::istream& in) {
        std::string line;
        int number = 0;
        // A stop signal ends the script between frames; a blocked read of
        // standard input returns on it too.
        while (!eng::stopSignal() && std::getline(in, line)) {
            ++number;
            try {
                runLine(line);
            } catch (const ScriptError& e) {
                throw ScriptError{"script line " + std::to_string(number) + ": " + e.message + ": " + line};
            }
        }
    }

private:
    // What the Java side does when its GL surface is (re)created.
    void surfaceCreated() {
        eng::Renderer::get().setDefaultTarget(context_.framebuffer(), options_.width, options_.height);
        native::rendererInit(options_.width, options_.height);
    }

    void frames(long n) {
        for (long i = 0; i < n && !eng::stopSignal(); ++i) {
            eng::Director::get().mainLoop(kFrameStep);
            context_.present();
        }
    }

    // Script coordinates are design points, origin bottom-left; the game gets
    // frame pixels, origin top-left, and converts them back itself.
    eng::Vec2 toFrame(float x, float y) const {
        eng::Size design = eng::Director::get().winSize();
        return eng::glView().designToFrame(eng::Vec2(x, design.height - y));
    }

    void touch(eng::TouchPhase phase, int id, float x, float y) {
        eng::Director::get().handleTouches(phase, {id}, {toFrame(x, y)});
    }

    void runLine(const std::string& raw) {
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream in(line);
        std::string cmd;
        if (!(in >> cmd)) return;
        auto rest = [&]() {
            std::string r;
            std::getline(in >> std::ws, r);
            while (!r.empty() && std::isspace(static_cast<unsigned char>(r.back()))) r.pop_back();
            if (r.empty()) throw ScriptError{"missing argument"};
            return r;
        };
        auto number = [&]() {
            double v;
            if (!(in >> v)) throw ScriptError{"expected a number"};
            return v;
        };
        auto integer = [&]() {
            long v;
            if (!(in >> v)) throw ScriptError{"expected a whole number"};
            return v;
        };

        if (cmd == "frames") {
            frames(integer());
        } else if (cmd == "seconds") {
            frames(long(std::ceil(number() * 60 - 1e-6)));
        } else if (cmd == "down" || cmd == "move" || cmd == "up") {
            int id = int(integer());
            float x = float(number()), y = float(number());
            auto phase = cmd == "down" ? eng::TouchPhase::Began
                         : cmd == "move" ? eng::TouchPhase::Moved
                                         : eng::TouchPhase::Ended;
            touch(phase, id, x, y);
        } else if (cmd == "tap") {
            float x = float(number()), y = float(number());
            touch(eng::TouchPhase::Began, 0, x, y);
            frames(1);
            touch(eng::TouchPhase::Ended, 0, x, y);
            frames(1);
        } else if (cmd == "tap-node") {
            eng::Vec2 p = nodeCentre(rest());
            touch(eng::TouchPhase::Began, 0, p.x, p.y);
            frames(1);
            touch(eng::TouchPhase::Ended, 0, p.x, p.y);
            frames(1);
        } else if (cmd == "drag") {
            float x1 = float(number()), y1 = float(number()), x2 = float(number()), y2 = float(number());
            long n = integer();
            touch(eng::TouchPhase::Began, 0, x1, y1);
            for (long i = 1; i <= n; ++i) {
                float t = float(i) / float(n);
                touch(eng::TouchPhase::Moved, 0, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
                frames(1);
            }
            touch(eng::TouchPhase::Ended, 0, x2, y2);
            frames(1);
        } else if (cmd == "back") {
            eng::Director::get().handleBackKey();
        } else if (cmd == "background") {
            native::onPause();
        } else if (cmd == "foreground") {
            native::onResume();
        } else if (cmd == "context-lost") {
            context_.destroy();
            std::string error;
            if (!context_.create(options_.width, options_.height, error)) throw ScriptError{"no new context: " + error};
            surfaceCreated();
        } else if (cmd == "java") {
            javaCall(in);
        } else if (cmd == "setting") {
            std::string key, value;
            if (!(in >> key >> value)) throw ScriptError{"expected a key and a value"};
            auto& s = eng::Settings::get();
            if (value == "true" || value == "false") {
                s.setBool(key, value == "true");
            } else {
                char* end = nullptr;
                float f = std::strtof(value.c_str(), &end);
                if (!end || *end) throw ScriptError{"expected true, false or a number"};
                s.setFloat(key, f);
            }
            s.flush();
        } else if (cmd == "wait-http") {
            double limit = 5;
            in >> limit;
            waitHttp(limit);
        } else if (cmd == "wait-saves") {
            double limit = 10;
            in >> limit;
            eng::FileWriter::get().waitIdle(limit);
        } else if (cmd == "state") {
            std::string name;
            if (!(in >> name)) throw ScriptError{"expected a name and a value"};
            setSharedValue(name, integer());
        } else if (cmd == "screenshot") {
            screenshot(rest());
        } else if (cmd == "dump") {
            dump(rest());
        } else {
            throw ScriptError{"unknown command"};
        }
    }

    void javaCall(std::istringstream& in) {
        std::string name;
        in >> name;
        if (name == "ScaleMyView") {
            std::string arg;
            std::getline(in >> std::ws, arg);  // the Java string, as it stands
            native::ScaleMyView(arg.c_str());
        } else if (name == "isAdColonyAdAvailable") {
            native::isAdColonyAdAvailable();
        } else if (name == "AdColonyVideoShown") {
            native::AdColonyVideoShown();
        } else {
            throw ScriptError{"unknown Java call"};
        }
    }

    // Delivers finished HTTP requests without advancing game time.
    void waitHttp(double seconds) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        auto& http = eng::HttpClient::get();
        while (true) {
            http.poll();
            if (http.pending() == 0 || std::chrono::steady_clock::now() > deadline || eng::stopSignal()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Where a node of the running scene stands, by name: the centre of its
    // box, in scene points (the script's coordinates while the scene is not
    // squeezed by the scale callback).
    static eng::Vec2 nodeCentre(const std::string& name) {
        eng::Scene* scene = eng::Director::get().runningScene();
        eng::Node* node = scene ? scene->findByName(name) : nullptr;
        if (!node) throw ScriptError{"no node of that name in the running scene"};
        eng::Rect box = node->boundingBox();
        eng::Vec2 centre(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
        return node->parent() ? node->parent()->convertToWorldSpace(centre) : centre;
    }

    // A shared game variable by its name, as the scenes that write it would.
    static void setSharedValue(const std::string& name, long value) {
#define CORVELLA_SET_INT(n)         \
    if (name == #n) {               \
        gameState.n = int(value);   \
        return;                     \
    }
        CORVELLA_STATE_INTS(CORVELLA_SET_INT)
#undef CORVELLA_SET_INT
        throw ScriptError{"no shared value of that name"};
    }

    void screenshot(const std::string& file) {
        eng::Director::get().drawScene();
        eng::Image image = context_.readPixels();
        std::string error;
        if (!image.savePng(file, error)) throw ScriptError{"cannot write the screenshot: " + error};
    }

    void dump(const std::string& file) {
        std::string text = stateDump().dump(1) + "\n";
        if (file == "-") {
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fflush(stdout);
            return;
        }
        std::ofstream out(file, std::ios::binary);
        out << text;
        if (!out) throw ScriptError{"cannot write the dump"};
    }

    Options options_;
    eng::EglContext context_;
};

}  // namespace

int runHeadless(const Options& options) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "corvella: cannot read the script \"%s\"\n", options.script.c_str());
            return 2;
        }
        in = &file;
    }
    Session session(options);
    if (!session.start()) return 2;
    try {
        session.run(*in);
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "corvella: %s\n", e.message.c_str());
        return 2;
    }
    return 0;
}

}  // namespace driver
