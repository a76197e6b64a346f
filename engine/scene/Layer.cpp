#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace eng {

Ptr<Layer> Layer::create() {
    auto l = make<Layer>();
    l->init();
    return l;
}

Layer::Layer() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer::~Layer() {
    auto& d = Director::get().touchDispatcher();
    d.removeHandler(static_cast<StandardTouchHandler*>(this));
    d.removeHandler(static_cast<TargetedTouchHandler*>(this));
    Director::get().removeKeypadHandler(this);
}

bool Layer::init() {
    setContentSize(Director::get().winSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        auto& d = Director::get().touchDispatcher();
        d.removeHandler(static_cast<StandardTouchHandler*>(this));
        d.removeHandler(static_cast<TargetedTouchHandler*>(this));
    }
}

void Layer::setTouchMode(TouchMode m) {
    if (m == mode_) return;
    bool on = touchEnabled_;
    setTouchEnabled(false);
    mode_ = m;
    setTouchEnabled(on);
}

void Layer::setTouchPriority(int p) {
    if (p == touchPriority_) return;
    bool on = touchEnabled_;
    setTouchEnabled(false);
    touchPriority_ = p;
    setTouchEnabled(on);
}

void Layer::registerWithTouchDispatcher() {
    auto& d = Director::get().touchDispatcher();
    if (mode_ == TouchMode::AllAtOnce) d.addStandardHandler(this, touchPriority_);
    else d.addTargetedHandler(this, touchPriority_, true);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) Director::get().addKeypadHandler(this);
    else Director::get().removeKeypadHandler(this);
}

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) Director::get().addKeypadHandler(this);
    Node::onEnter();
}

void Layer::onExit() {
    auto& d = Director::get().touchDispatcher();
    d.removeHandler(static_cast<StandardTouchHandler*>(this));
    d.removeHandler(static_cast<TargetedTouchHandler*>(this));
    Director::get().removeKeypadHandler(this);
    Node::onExit();
}

Ptr<Scene> Scene::create() { return make<Scene>(); }

Scene::Scene() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::get().winSize());
}

const char* Scene::layerClassName() const {
    for (auto& c : children())
        if (dynamic_cast<Layer*>(c.get())) return c->className();
    return className();
}

}  // namespace eng
