#include "app/driver/Driver.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/driver/Game.h"
#include "app/driver/Monkey.h"
#include "engine/base/StopSignal.h"
#include "engine/scene/Director.h"
#include "engine/store/FileWriter.h"
#include "services/GameState.h"

namespace driver {

namespace {

// A script line that cannot be run.
struct ScriptError {
    std::string message;
};

class Session {
public:
    explicit Session(const Options& o) : game_(o) {}

    bool start() {
        std::string error;
        if (game_.start(error)) return true;
        std::fprintf(stderr, "corvella: cannot create a headless GL context: %s\n", error.c_str());
        return false;
    }

    // The exit code: 0, or the monkey's when an invariant broke.
    int run(std::istream& in) {
        std::string line;
        int number = 0;
        // A stop signal ends the script between frames; a blocked read of
        // standard input returns on it too.
        while (!eng::stopSignal() && std::getline(in, line)) {
            ++number;
            try {
                if (int code = runLine(line)) return code;
            } catch (const ScriptError& e) {
                throw ScriptError{"script line " + std::to_string(number) + ": " + e.message + ": " + line};
            }
        }
        return 0;
    }

private:
    int runLine(const std::string& raw) {
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream in(line);
        std::string cmd;
        if (!(in >> cmd)) return 0;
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
        auto check = [](bool ok, const std::string& error) {
            if (!ok) throw ScriptError{error};
        };
        std::string error;

        if (cmd == "frames") {
            game_.frames(integer());
        } else if (cmd == "seconds") {
            game_.frames(long(std::ceil(number() * 60 - 1e-6)));
        } else if (cmd == "down" || cmd == "move" || cmd == "up") {
            int id = int(integer());
            float x = float(number()), y = float(number());
            auto phase = cmd == "down" ? eng::TouchPhase::Began
                         : cmd == "move" ? eng::TouchPhase::Moved
                                         : eng::TouchPhase::Ended;
            game_.touch(phase, id, x, y);
        } else if (cmd == "tap") {
            float x = float(number()), y = float(number());
            game_.tap(0, {x, y});
        } else if (cmd == "tap-node") {
            game_.tap(0, nodeCentre(rest()));
        } else if (cmd == "drag") {
            float x1 = float(number()), y1 = float(number()), x2 = float(number()), y2 = float(number());
            game_.drag(0, {x1, y1}, {x2, y2}, integer());
        } else if (cmd == "back") {
            game_.back();
        } else if (cmd == "background") {
            game_.background();
        } else if (cmd == "foreground") {
            game_.foreground();
        } else if (cmd == "context-lost") {
            check(game_.loseContext(error), "no new context: " + error);
        } else if (cmd == "java") {
            std::string name, text;
            in >> name;
            std::getline(in >> std::ws, text);  // the Java string, as it stands
            check(game_.java(name, text), "unknown Java call");
        } else if (cmd == "setting") {
            std::string key, value;
            if (!(in >> key >> value)) throw ScriptError{"expected a key and a value"};
            if (value == "true" || value == "false") {
                game_.setting(key, value == "true");
            } else {
                char* end = nullptr;
                float f = std::strtof(value.c_str(), &end);
                check(end && !*end, "expected true, false or a number");
                game_.setting(key, f);
            }
        } else if (cmd == "wait-http") {
            double limit = 5;
            in >> limit;
            game_.waitHttp(limit);
        } else if (cmd == "wait-saves") {
            double limit = 10;
            in >> limit;
            eng::FileWriter::get().waitIdle(limit);
        } else if (cmd == "state") {
            std::string name;
            if (!(in >> name)) throw ScriptError{"expected a name and a value"};
            setSharedValue(name, integer());
        } else if (cmd == "look") {
            std::string name;
            if (!(in >> name)) throw ScriptError{"expected a part, a colour and a strength"};
            long r = integer(), g = integer(), b = integer(), strength = integer();
            setLookPart(name, r, g, b, strength);
        } else if (cmd == "screenshot") {
            check(game_.screenshot(rest(), error), error);
        } else if (cmd == "dump") {
            check(game_.dump(rest(), error), error);
        } else if (cmd == "monkey") {
            unsigned long long seed;
            long events;
            if (!(in >> seed >> events) || events < 0) throw ScriptError{"expected a seed and a number of events"};
            return runMonkey(game_, seed, events);
        } else {
            throw ScriptError{"unknown command"};
        }
        return 0;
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

    // A strength of 0 leaves the part bare.
    static void setLookPart(const std::string& name, long r, long g, long b, long strength) {
        for (long v : {r, g, b, strength})
            if (v < 0 || v > 255) throw ScriptError{"colour channels and strength go from 0 to 255"};
        PaintedPart part{strength > 0, {uint8_t(r), uint8_t(g), uint8_t(b)}, uint8_t(strength)};
#define CORVELLA_SET_PART(n)        \
    if (name == #n) {               \
        gameState.look.n = part;    \
        return;                     \
    }
        CORVELLA_LOOK_PARTS(CORVELLA_SET_PART)
#undef CORVELLA_SET_PART
        throw ScriptError{"no part of the make-up look of that name"};
    }

    Game game_;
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
        return session.run(*in);
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "corvella: %s\n", e.message.c_str());
        return 2;
    }
}

}  // namespace driver
