/*
 * Builds one JSON object that describes the running game. Small helpers each turn one source into
 * a JSON value: the global gameState, the settings store, the file writer's records, a layer's
 * timers. stateDump calls them and the engine's singletons in turn, and since the object is an
 * ordered_json, the order of its assignments is the key order of the output. Without a running
 * scene the keys are still written, with null, zero or empty values where the scene would be.
 */
#include "app/driver/StateDump.h"

#include <cmath>

#include "services/GameState.h"
#include "services/GoogleAnalytics.h"
#include "engine/audio/Audio.h"
#include "engine/base/JavaBridge.h"
#include "engine/base/Log.h"
#include "engine/base/Notifications.h"
#include "engine/actions/Action.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeDump.h"
#include "engine/scene/Scheduler.h"
#include "engine/store/FileWriter.h"
#include "engine/store/Settings.h"
#include "ui/SceneLayer.h"

namespace driver {

using json = nlohmann::ordered_json;

static const char* sceneName(const eng::Scene* s) { return s ? s->layerClassName() : nullptr; }

static json gameStateJson() {
    json j;
// CORVELLA_STATE_INTS applies this macro to its names: an entry Foo becomes j["Foo"] =
// gameState.Foo, so the list decides which integers are dumped.
#define CORVELLA_DUMP_INT(name) j[#name] = gameState.name;
    CORVELLA_STATE_INTS(CORVELLA_DUMP_INT)
#undef CORVELLA_DUMP_INT
    j["ScalePixels"] = eng::dumpNumber(gameState.ScalePixels);
    json look;
// The outer braces become a JSON object because each inner pair starts with a string; the three
// colour numbers have no such key and become an array in the order r, g, b.
#define CORVELLA_DUMP_PART(name)                                                            \
    look[#name] = {{"painted", gameState.look.name.painted},                                \
                   {"colour", {gameState.look.name.colour.r, gameState.look.name.colour.g,  \
                               gameState.look.name.colour.b}},                              \
                   {"strength", gameState.look.name.strength}};
    CORVELLA_LOOK_PARTS(CORVELLA_DUMP_PART)
#undef CORVELLA_DUMP_PART
    j["look"] = look;
    return j;
}

// The running scene's own layer: the first layer child of the scene.
static const eng::Layer* runningLayer(const eng::Scene* scene) {
    if (!scene) return nullptr;
    for (auto& c : scene->children())
        if (auto* layer = dynamic_cast<const eng::Layer*>(c.get())) return layer;
    // A scene without a layer child also ends here. stateDump copes with the null: its cast to
    // SceneLayer gives null again, and schedulesJson returns an empty object.
    return nullptr;
}

static json sceneStateJson(const ui::SceneState& state) {
    // Starts as an object so that a state without members dumps as {} and not as null. Groups
    // recurse, so a group inside a group becomes a nested object.
    json j = json::object();
    for (const auto& m : state.members()) {
        using Kind = ui::SceneState::Member::Kind;
        switch (m.kind) {
            case Kind::Codes:
            case Kind::Range: j[m.name] = m.value; break;
            case Kind::Point: j[m.name] = {eng::dumpNumber(m.point.x), eng::dumpNumber(m.point.y)}; break;
            case Kind::Group: j[m.name] = sceneStateJson(*m.group); break;
        }
    }
    return j;
}

static json schedulesJson(const eng::Node* layer) {
    json j = json::object();
    if (!layer) return j;
    for (auto& t : eng::Scheduler::get().timers(layer)) {
        // The value is a string for a timer that runs every frame and otherwise the seconds left,
        // so a reader must accept both types. Keys are assigned, not appended: of two timers with
        // the same key only the later one stays.
        if (t.everyFrame) j[t.key] = "every frame";
        else j[t.key] = eng::dumpNumber(float(t.secondsLeft));
    }
    return j;
}

// The store's keys are sorted and unique, so they are appended as they come:
// the ordered object's own insert searches every key before it, which made a
// store of 200,000 keys take minutes to dump.
static json settingsJson() {
    json settings = json::object();
    // The ordered object is a vector of pairs underneath, which is why reserve and emplace_back
    // work here. emplace_back makes no check for duplicates, so the unique keys of the store are
    // what keeps the JSON valid.
    auto& members = settings.get_ref<json::object_t&>();
    const auto& all = eng::Settings::get().all();
    members.reserve(all.size());
    for (auto& [key, value] : all) {
        // std::get throws if the value is not a float, so a further type of setting needs a branch
        // of its own before this one.
        if (auto* b = std::get_if<bool>(&value)) members.emplace_back(key, *b);
        else members.emplace_back(key, eng::dumpNumber(std::get<float>(value)));
    }
    return settings;
}

static json savesJson() {
    json saves = json::array();
    for (const auto& r : eng::FileWriter::get().records()) {
        using State = eng::FileWriter::Record::State;
        // Whatever is not pending, done or replaced is called "failed"; a new state needs its own
        // arm. The error text is added for failed records alone.
        const char* state = r.state == State::Pending    ? "pending"
                            : r.state == State::Done     ? "done"
                            : r.state == State::Replaced ? "replaced"
                                                         : "failed";
        json s = {{"path", r.path}, {"state", state}};
        if (r.state == State::Failed) s["error"] = r.error;
        saves.push_back(s);
    }
    return saves;
}

json stateDump() {
    auto& director = eng::Director::get();
    json j;
    j["frame"] = director.frameCount();
    // Rounded to microseconds, so 12.3456789 is written as 12.345679.
    j["time"] = std::round(director.totalTime() * 1e6) / 1e6;
    eng::Scene* running = director.runningScene();
    j["running"] = running ? json(sceneName(running)) : json(nullptr);
    json scenes = json::array();
    for (auto& s : director.sceneStack()) scenes.push_back(sceneName(s.get()));
    j["scenes"] = scenes;
    j["loopRunning"] = director.isAnimating();
    j["state"] = gameStateJson();

    j["settings"] = settingsJson();

    eng::AudioState a = eng::Audio::get().state();
    // Both arms are wrapped in json because the conditional needs one common type; an empty music
    // name is dumped as null.
    j["audio"] = {{"music", a.music.empty() ? json(nullptr) : json(a.music)},
                  {"loop", a.loop},
                  {"playing", a.playing},
                  {"paused", a.paused},
                  {"musicVolume", eng::dumpNumber(a.musicVolume)},
                  {"effectsVolume", eng::dumpNumber(a.effectsVolume)}};

    json bridge = json::array();
    // The calls are known only to a recording host. With another host the cast gives null and the
    // list stays empty, so an empty list does not prove that no call was made.
    if (auto* host = dynamic_cast<eng::RecordingJavaHost*>(&eng::javaHost()))
        for (auto& call : host->calls()) bridge.push_back(call);
    j["bridge"] = bridge;
    j["analytics"] = GoogleAnalytics::hits();
    json boxes = json::array();
    for (auto& m : eng::messageBoxes()) boxes.push_back({{"title", m.title}, {"message", m.message}});
    j["messageBoxes"] = boxes;
    j["notifications"] = eng::NotificationCenter::get().posted();
    j["log"] = eng::logLines();
    j["saves"] = savesJson();
    auto& stats = eng::Renderer::get().lastFrame();
    // "nodes" is asked of the running scene and is 0 without one, while the live counts come from
    // static functions that take no scene. The fill is rounded to three decimals: 1.23456 becomes
    // 1.235.
    j["stats"] = {{"drawCalls", stats.drawCalls},
                  {"quads", stats.quads},
                  {"culled", stats.culled},
                  {"fill", std::round(stats.fill * 1000) / 1000},
                  {"textureBytes", eng::Texture::totalResidentBytes()},
                  {"nodes", running ? running->countNodes() : 0},
                  {"liveNodes", eng::Node::liveCount()},
                  {"liveActions", eng::Action::liveCount()},
                  {"liveTextures", eng::Texture::liveCount()},
                  {"cachedTextures", eng::TextureCache::get().count()}};
    const eng::Layer* layer = runningLayer(running);
    // Only a SceneLayer can describe itself; another layer, or none, gives an empty object, so the
    // key is there in either case.
    if (auto* scene = dynamic_cast<const ui::SceneLayer*>(layer)) {
        ui::SceneState state;
        scene->describe(state);
        j["scene"] = sceneStateJson(state);
    } else {
        j["scene"] = json::object();
    }
    j["schedules"] = schedulesJson(layer);
    j["tree"] = running ? eng::dumpTree(running) : json(nullptr);
    return j;
}

}  // namespace driver
