#include "ui/Navigation.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace ui {

namespace {
SceneFactory factories[int(SceneId::Count)] = {};
ScenePictures pictureLists[int(SceneId::Count)] = {};
}  // namespace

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
    eng::log("navigation: no scene registered as %d; showing an empty one", int(id));
    return eng::Scene::create();
}

// The first change asked for in a frame wins. The scene that asked is on its
// way out; what else it asks for before the switch (a timer, a second
// finger) is not even built, so no start-up of a scene that never shows runs.
static bool changeAlreadyPending() {
    if (!eng::Director::get().sceneChangePending()) return false;
    eng::log("navigation: a scene change is already on its way; this one is dropped");
    return true;
}

void open(SceneId id) {
    if (!changeAlreadyPending()) eng::Director::get().replaceAll(buildScene(id));
}

void push(SceneId id) {
    if (!changeAlreadyPending()) eng::Director::get().pushScene(buildScene(id));
}

void pop() {
    if (!changeAlreadyPending()) eng::Director::get().popScene();
}

}  // namespace ui
