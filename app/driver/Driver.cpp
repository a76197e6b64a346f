#include "app/driver/Driver.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <type_traits>
#include <vector>

#include "app/driver/Game.h"
#include "app/driver/Monkey.h"
#include "engine/base/StopSignal.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/store/FileWriter.h"
#include "services/GameState.h"

namespace driver {

namespace {

// A script line that cannot be run.
struct ScriptError {
    std::string message;
};

void check(bool ok, const std::string& error) {
    if (!ok) throw ScriptError{error};
}

// What follows a command's name on its line, read one argument at a time;
// one that is missing or malformed is a ScriptError.
class Arguments {
public:
    explicit Arguments(std::istringstream& in) : in_(in) {}

    // The rest of the line, trimmed; it must not be empty.
    std::string rest() {
        std::string r;
        std::getline(in_ >> std::ws, r);
        while (!r.empty() && std::isspace(static_cast<unsigned char>(r.back()))) r.pop_back();
        if (r.empty()) throw ScriptError{"missing argument"};
        return r;
    }
    // The rest of the line as it stands, possibly empty.
    std::string text() {
        std::string r;
        std::getline(in_ >> std::ws, r);
        return r;
    }
    double number() {
        double v;
        if (!(in_ >> v)) throw ScriptError{"expected a number"};
        return v;
    }
    float coordinate() { return float(number()); }
    long integer() {
        long v;
        if (!(in_ >> v)) throw ScriptError{"expected a whole number"};
        return v;
    }
    // A number that may be left out; one that does not read as a number is 0.
    double number(double otherwise) {
        in_ >> otherwise;
        return otherwise;
    }
    // One word; an empty string where the line has none.
    std::string word() {
        std::string w;
        in_ >> w;
        return w;
    }
    std::string word(const char* missing) {
        std::string w;
        if (!(in_ >> w)) throw ScriptError{missing};
        return w;
    }
    std::istream& stream() { return in_; }

private:
    std::istringstream& in_;
};

// Where a node of the running scene stands, by name: the centre of its box,
// in scene points (the script's coordinates while the scene is not squeezed
// by the scale callback).
eng::Vec2 nodeCentre(const std::string& name) {
    eng::Scene* scene = eng::Director::get().runningScene();
    eng::Node* node = scene ? scene->findByName(name) : nullptr;
    if (!node) throw ScriptError{"no node of that name in the running scene"};
    eng::Rect box = node->boundingBox();
    eng::Vec2 centre(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    return node->parent() ? node->parent()->convertToWorldSpace(centre) : centre;
}

// A shared game variable by its name, as the scenes that write it would.
void setSharedValue(const std::string& name, long value) {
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
void setLookPart(const std::string& name, long r, long g, long b, long strength) {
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

void touch(Game& game, Arguments& a, eng::TouchPhase phase) {
    int id = int(a.integer());
    float x = a.coordinate(), y = a.coordinate();
    game.touch(phase, id, x, y);
}

void setting(Game& game, Arguments& a) {
    std::string key, value;
    if (!(a.stream() >> key >> value)) throw ScriptError{"expected a key and a value"};
    if (value == "true" || value == "false") return game.setting(key, value == "true");
    char* end = nullptr;
    float f = std::strtof(value.c_str(), &end);
    check(end && !*end, "expected true, false or a number");
    game.setting(key, f);
}

int monkey(Game& game, Arguments& a) {
    unsigned long long seed;
    long events;
    if (!(a.stream() >> seed >> events) || events < 0) throw ScriptError{"expected a seed and a number of events"};
    return runMonkey(game, seed, events);
}

// One script command: its name, and what it does with its arguments. It
// returns the exit code that ends the script, or 0 to go on.
struct Command {
    const char* name;
    std::function<int(Game&, Arguments&)> run;
};

// Most commands only act; they go on with 0.
template <class F>
Command command(const char* name, F run) {
    return {name, [run](Game& game, Arguments& a) {
                if constexpr (std::is_void_v<std::invoke_result_t<F, Game&, Arguments&>>) {
                    run(game, a);
                    return 0;
                } else {
                    return run(game, a);
                }
            }};
}

// The script's commands, as docs/driver.md lists them.
const std::vector<Command>& commands() {
    using eng::TouchPhase;
    using eng::platform::kFramesPerSecond;
    static const std::vector<Command> table = {
        command("frames", [](Game& g, Arguments& a) { g.frames(a.integer()); }),
        command("seconds",
                [](Game& g, Arguments& a) { g.frames(long(std::ceil(a.number() * kFramesPerSecond - 1e-6))); }),
        command("down", [](Game& g, Arguments& a) { touch(g, a, TouchPhase::Began); }),
        command("move", [](Game& g, Arguments& a) { touch(g, a, TouchPhase::Moved); }),
        command("up", [](Game& g, Arguments& a) { touch(g, a, TouchPhase::Ended); }),
        command("tap", [](Game& g, Arguments& a) {
            float x = a.coordinate(), y = a.coordinate();
            g.tap(0, {x, y});
        }),
        command("tap-node", [](Game& g, Arguments& a) { g.tap(0, nodeCentre(a.rest())); }),
        command("drag", [](Game& g, Arguments& a) {
            float x1 = a.coordinate(), y1 = a.coordinate(), x2 = a.coordinate(), y2 = a.coordinate();
            long moves = a.integer();
            g.drag(0, {x1, y1}, {x2, y2}, moves);
        }),
        command("back", [](Game& g, Arguments&) { g.back(); }),
        command("background", [](Game& g, Arguments&) { g.background(); }),
        command("foreground", [](Game& g, Arguments&) { g.foreground(); }),
        command("context-lost", [](Game& g, Arguments&) {
            std::string error;
            bool made = g.loseContext(error);
            check(made, "no new context: " + error);
        }),
        command("java", [](Game& g, Arguments& a) {
            std::string name = a.word();
            check(g.java(name, a.text()), "unknown Java call");  // the Java string, as it stands
        }),
        command("setting", setting),
        command("wait-http", [](Game& g, Arguments& a) { g.waitHttp(a.number(5)); }),
        command("wait-saves", [](Game&, Arguments& a) { eng::FileWriter::get().waitIdle(a.number(10)); }),
        command("state", [](Game&, Arguments& a) {
            std::string name = a.word("expected a name and a value");
            setSharedValue(name, a.integer());
        }),
        command("look", [](Game&, Arguments& a) {
            std::string name = a.word("expected a part, a colour and a strength");
            long r = a.integer(), g = a.integer(), b = a.integer(), strength = a.integer();
            setLookPart(name, r, g, b, strength);
        }),
        command("screenshot", [](Game& g, Arguments& a) {
            std::string error;
            check(g.screenshot(a.rest(), error), error);
        }),
        command("dump", [](Game& g, Arguments& a) {
            std::string error;
            check(g.dump(a.rest(), error), error);
        }),
        command("monkey", monkey),
    };
    return table;
}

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
        std::istringstream in(raw.substr(0, raw.find('#')));
        std::string name;
        if (!(in >> name)) return 0;
        for (const Command& c : commands()) {
            if (name != c.name) continue;
            Arguments arguments(in);
            return c.run(game_, arguments);
        }
        throw ScriptError{"unknown command"};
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
