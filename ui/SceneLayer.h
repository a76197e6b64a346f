#pragma once
// The kit every scene is built on. A scene is its tables (the layout rows,
// the touch boxes) plus its rules, written as short methods; this layer gives
// it what they all share: the common start of the initialiser, the last touch
// point, the first-hit test of a handler's boxes, and the description of its
// own members that the state dump shows. A scene class derives from
// `SceneOf`, which gives it its factory; its layout tables are `Row`s.
#include <initializer_list>

#include "engine/scene/Layer.h"
#include "ui/Layout.h"
#include "ui/SceneState.h"
#include "ui/ScreenFit.h"

namespace ui {

class SceneLayer : public eng::Layer {
public:
    // By default every handler keeps the touch point; the end of a touch also
    // leaves its position in the log.
    void touchesBegan(const eng::TouchSet& touches) override { storeTouch(touches); }
    void touchesMoved(const eng::TouchSet& touches) override { storeTouch(touches); }
    void touchesEnded(const eng::TouchSet& touches) override;

    // The scene's own members under their names, with the values its rules
    // allow. Scenes add theirs after the base's.
    virtual void describe(SceneState& state) const;

protected:
    // What every initialiser starts with: the layer's own initialiser, the
    // screen-view hit (none when `screenName` is null), the back key, and the
    // window size with its layout factors. False when the layer cannot start.
    bool begin(const char* screenName);

    // Keeps any one touch of the set, in this layer's coordinates, as the
    // last touch point. False for an empty set.
    bool storeTouch(const eng::TouchSet& touches);

    eng::Vec2 touchPoint_;
    ScreenFit fit_;  // W, H, sx, sy
};

// Scene class `Self`, built on `Base` (SceneLayer or a layer derived from it),
// with its factory `scene()`: a scene holding one freshly built layer. A
// layer whose initialiser fails is dropped and the scene stays empty.
template <class Self, class Base = SceneLayer>
class SceneOf : public Base {
public:
    using Base::Base;
    static eng::Ptr<eng::Scene> scene() {
        auto scene = eng::Scene::create();
        auto layer = eng::make<Self>();
        if (layer->init()) scene->addChild(layer);
        return scene;
    }
};

// One hit area of a touch handler: the node whose bounding box is tested
// (whether it shows or not) and the scene's rule that runs when it holds the
// point.
template <class Scene>
struct TouchBox {
    const eng::Node* box;
    void (Scene::*action)();
};

// Tests the boxes in order; the first that holds the point decides.
// False when none does.
template <class Scene>
bool firstHit(Scene* scene, eng::Vec2 point, std::initializer_list<TouchBox<Scene>> boxes) {
    for (const TouchBox<Scene>& b : boxes) {
        if (b.box && b.box->boundingBox().containsPoint(point)) {
            (scene->*b.action)();
            return true;
        }
    }
    return false;
}

// The back key of the screens that do not leave on it: the engine's default
// handling, then the activity instance is asked for, between two log lines.
void stayOnBackKey(eng::Layer* layer);

}  // namespace ui
