#include "app/driver/StateDump.h"

#include <cmath>

#include "app/GameState.h"
#include "app/GoogleAnalytics.h"
#include "engine/audio/Audio.h"
#include "engine/base/JavaBridge.h"
#include "engine/base/Log.h"
#include "engine/base/Notifications.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeDump.h"
#include "engine/store/Settings.h"

namespace driver {

using json = nlohmann::ordered_json;

static const char* sceneName(const eng::Scene* s) { return s ? s->layerClassName() : nullptr; }

static json gameStateJson() {
    json j;
#define CORVELLA_DUMP_INT(name) j[#name] = gameState.name;
    CORVELLA_STATE_INTS(CORVELLA_DUMP_INT)
#undef CORVELLA_DUMP_INT
    j["ScalePixels"] = eng::dumpNumber(gameState.ScalePixels);
    return j;
}

// The store's keys are sorted and unique, so they are appended as they come:
// the ordered object's own insert searches every key before it, which made a
// store of 200,000 keys take minutes to dump.
static json settingsJson() {
    json settings = json::object();
    auto& members = settings.get_ref<json::object_t&>();
    const auto& all = eng::Settings::get().all();
    members.reserve(all.size());
    for (auto& [key, value] : all) {
        if (auto* b = std::get_if<bool>(&value)) members.emplace_back(key, *b);
        else members.emplace_back(key, eng::dumpNumber(std::get<float>(value)));
    }
    return settings;
}

json stateDump() {
    auto& director = eng::Director::get();
    json j;
    j["frame"] = director.frameCount();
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
    j["audio"] = {{"music", a.music.empty() ? json(nullptr) : json(a.music)},
                  {"loop", a.loop},
                  {"playing", a.playing},
                  {"paused", a.paused},
                  {"musicVolume", eng::dumpNumber(a.musicVolume)},
                  {"effectsVolume", eng::dumpNumber(a.effectsVolume)}};

    json bridge = json::array();
    if (auto* host = dynamic_cast<eng::RecordingJavaHost*>(&eng::javaHost()))
        for (auto& call : host->calls()) bridge.push_back(call);
    j["bridge"] = bridge;
    j["analytics"] = GoogleAnalytics::hits();
    json boxes = json::array();
    for (auto& m : eng::messageBoxes()) boxes.push_back({{"title", m.title}, {"message", m.message}});
    j["messageBoxes"] = boxes;
    j["notifications"] = eng::NotificationCenter::get().posted();
    j["log"] = eng::logLines();
    auto& stats = eng::Renderer::get().lastFrame();
    j["stats"] = {{"drawCalls", stats.drawCalls}, {"quads", stats.quads}, {"nodes", running ? running->countNodes() : 0}};
    j["tree"] = running ? eng::dumpTree(running) : json(nullptr);
    return j;
}

}  // namespace driver
