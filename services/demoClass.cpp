#include "services/demoClass.h"

#include <string>

#include "services/GameState.h"
#include "engine/actions/Action.h"
#include "engine/base/JavaBridge.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/store/Settings.h"

namespace {
// Static methods of the activity answer the activity object.
std::string returnsActivity() { return std::string("()L") + javaside::kActivityClass + ";"; }

void callActivity(const char* method) {
    eng::javaHost().callStatic(javaside::kActivityClass, method, returnsActivity(), false);
}
}  // namespace

void demoClass::ShowMoreButton() { callActivity("showMore"); }
void demoClass::HideMoreButton() { callActivity("hideMore"); }
void demoClass::ShowHomeScreenPopup(bool homeScreen) { callActivity(homeScreen ? "mainScreenTrue" : "mainScreenFalse"); }
void demoClass::ActivityInstance() { callActivity("getInstance"); }

void demoClass::ShowFullScreenAd() {
    eng::javaHost().callStatic(javaside::kEngineActivityClass, "showInterstitialAd", "()V", true);
}

void demoClass::ScaleMyView_Global() {
    // Before the first frame the first scene waits on the stack, not yet
    // running: it is the one the player will see, so it gets the fitting.
    auto& director = eng::Director::get();
    eng::Scene* scene = director.runningScene();
    if (!scene && !director.sceneStack().empty()) scene = director.sceneStack().back().get();
    if (!scene) {
        eng::log("Scale : no scene yet; %.0f is kept but fits nothing until the next call", gameState.ScalePixels);
        return;
    }
    bool bottom = eng::Settings::get().getBool("Ad_Gravity_Bottom", false);
    // The advertisement at the bottom keeps the top edge still, else the bottom edge.
    float s = bottom ? gameState.ScalePixels / 100.0f : float(0.01 - double(gameState.ScalePixels / 100.0f));
    eng::log("Scale : %f", s);
    // A factor of zero or below would collapse or mirror the scene.
    if (!(s > 0)) {
        eng::log("Scale : %f ignored; the scene keeps its size", s);
        return;
    }
    scene->setAnchorPoint(bottom ? eng::Vec2(0.5f, 1.0f) : eng::Vec2(0.5f, 0.0f));
    if (s == scene->scaleY()) return;
    scene->setScaleY(1.0f);
    scene->runAction(eng::ScaleTo::create(0.5f, 1.0f, s));
    eng::Settings::get().setFloat("Scale_Ratio", s);
    eng::Settings::get().flush();
}
