#include "ui/Navigation.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace ui {

namespace {
SceneFactory factories[int(SceneId::Count)] = {};
}  // namespace

void setSceneFactory(SceneId id, SceneFactory factory) {
    if (id < SceneId::Count) factories[int(id)] = factory;
}

eng::Ptr<eng::Scene> buildScene(SceneId id) {
    SceneFactory f = id < SceneId::Count ? factories[int(id)] : nullptr;
    if (f) return f();
    eng::log("navigation: no scene registered as %d; showing an empty one", int(id));
    return eng::Scene::create();
}

void open(SceneId id) { eng::Director::get().replaceAll(buildScene(id)); }

void push(SceneId id) { eng::Director::get().pushScene(buildScene(id)); }

void pop() { eng::Director::get().popScene(); }

}  // namespace ui
