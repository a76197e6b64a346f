#include "ui/Navigation.h"

#include "engine/base/AssetGate.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace ui {

namespace {
SceneFactory factories[int(SceneId::Count)] = {};
ScenePictures pictureLists[int(SceneId::Count)] = {};

// The names the asset sets go by: each scene's layer class, as the host
// hears it when the scene runs.
const char* const kSceneNames[int(SceneId::Count)] = {
    "SplashActivity", "TitleScreen", "Mermaid_GirlSelection", "Mermaid_LevelScreen",
    "BathView",       "wedding_makeover", "MakeUp",           "Mermaid_Dressup",
};

// Every change asked for counts up; a change that waits for its files goes
// ahead only if no other was asked for meanwhile.
unsigned changesAsked = 0;
}  // namespace

const char* sceneName(SceneId id) { return id < SceneId::Count ? kSceneNames[int(id)] : "unknown"; }

void setScenePictures(SceneId id, ScenePictures pictures) {
    if (id < SceneId::Count) pictureLists[int(id)] = pictures;
}

void prepare(SceneId id) {
    ScenePictures list = id < SceneId::Count ? pictureLists[int(id)] : nullptr;
    eng::TextureCache::get().prefetch(list ? list() : std::vector<std::string>{});
}

void setSceneFactory(SceneId id, SceneFactory factory) {
    if (id < SceneId::Count) factories[int(id)] = factory;
}

eng::Ptr<eng::Scene> buildScene(SceneId id) {
    SceneFactory f = id < SceneId::Count ? factories[int(id)] : nullptr;
    if (f) return f();
    eng::warn("navigation: no scene registered as %d; showing an empty one", int(id));
    return eng::Scene::create();
}

// The first change asked for in a frame wins. The scene that asked is on its
// way out; what else it asks for before the switch (a timer, a second
// finger) is not even built, so no start-up of a scene that never shows runs.
static bool changeAlreadyPending() {
    if (!eng::Director::get().sceneChangePending()) return false;
    eng::warn("navigation: a scene change is already on its way; this one is dropped");
    return true;
}

// False when the scene's files are still on their way: the running scene
// goes on, and the change is asked for again once they are in, unless
// another change came first.
static bool filesAtHand(SceneId id, void (*change)(SceneId)) {
    const unsigned asked = ++changesAsked;
    eng::AssetGate* gate = eng::assetGate();
    if (!gate || gate->ready(sceneName(id))) return true;
    eng::log("navigation: the files of %s are on their way; it opens once they are in", sceneName(id));
    gate->request(sceneName(id), [id, change, asked] {
        if (asked == changesAsked) change(id);
    });
    return false;
}

void open(SceneId id) {
    if (!changeAlreadyPending() && filesAtHand(id, &open)) eng::Director::get().replaceAll(buildScene(id));
}

void push(SceneId id) {
    if (!changeAlreadyPending() && filesAtHand(id, &push)) eng::Director::get().pushScene(buildScene(id));
}

void pop() {
    if (changeAlreadyPending()) return;
    ++changesAsked;  // going back calls off a change that waits
    eng::Director::get().popScene();
}

}  // namespace ui
