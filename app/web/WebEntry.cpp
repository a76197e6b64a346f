// corvella in the browser. The page hosts the game the way the Java side does
// on a phone: it starts it, shows what the game asks for, and calls back
// through the functions below. Arguments come from the page:
//   --analytics-endpoint URL|none
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "services/GoogleAnalytics.h"
#include "app/shell/NativeEntry.h"
#include "app/driver/StateDump.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/platform/web/Web.h"
#include "engine/store/Settings.h"

namespace {

constexpr char kAssets[] = "/assets", kData[] = "/data";

// The page is told whenever another scene runs (a new scene shows unsqueezed
// until the host sends its scale again).
void watchScenes() {
    static const eng::Scene* shown = nullptr;
    const eng::Scene* running = eng::Director::get().runningScene();
    if (running == shown) return;
    shown = running;
    if (running) eng::web::notifyPage("sceneChanged", running->layerClassName());
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--analytics-endpoint") == 0) GoogleAnalytics::setEndpoint(argv[i + 1]);
        else eng::log("web: unknown page argument %s", argv[i]);
    }
    eng::web::mountStorage(kData);
    eng::web::fetchAssetsFromPage();
    eng::startServices({kAssets, kData});
    if (eng::web::run(native::hooks()) != 0) {
        eng::log("web: this browser gives no WebGL; the game cannot start");
        eng::web::notifyPage("noWebGL");
        return 1;
    }
    eng::Director::get().addFrameHook(watchScenes);
    return 0;
}

// What the page calls. All run on the page's one thread, between frames.
extern "C" {

EMSCRIPTEN_KEEPALIVE void corvella_scale_my_view(const char* text) { native::ScaleMyView(text); }
EMSCRIPTEN_KEEPALIVE void corvella_ad_available() { native::isAdColonyAdAvailable(); }
EMSCRIPTEN_KEEPALIVE void corvella_video_shown() { native::AdColonyVideoShown(); }

// The host writes a stored setting, as the Java side does in the shared store:
// "true", "false" or a number. Returns 0 (and logs) for anything else.
EMSCRIPTEN_KEEPALIVE int corvella_set_setting(const char* key, const char* value) {
    auto& settings = eng::Settings::get();
    std::string v = value ? value : "";
    if (v == "true" || v == "false") {
        settings.setBool(key, v == "true");
    } else {
        char* end = nullptr;
        float f = std::strtof(v.c_str(), &end);
        if (v.empty() || *end) {
            eng::log("web: setting \"%s\" takes true, false or a number, not \"%s\"", key, v.c_str());
            return 0;
        }
        settings.setFloat(key, f);
    }
    return settings.flush() ? 1 : 0;
}

// The headless driver's state dump, as JSON; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* corvella_state_dump() {
    static std::string text;
    text = driver::stateDump().dump();
    return text.c_str();
}
}
