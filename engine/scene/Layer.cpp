/*
 * Connects layers to touch and back-key input for as long as they are on the stage. The setters
 * store their flags at once but touch the dispatchers only while the layer is running; onEnter()
 * registers whatever is enabled and onExit() takes it out again, leaving the flags as they were
 * for the next entry.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Window.h"

namespace eng {

Ptr<Layer> Layer::create() {
    auto l = make<Layer>();
    l->init();
    return l;
}

Layer::Layer() {
    // Position then places the unscaled layer's lower left corner, while scaling and rotation
    // still turn about its centre.
    setIgnoreAnchorForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer::~Layer() {
    auto& d = Window::get().touches();
    // The layer has two touch handler bases, and each cast selects the one to take out.
    d.removeHandler(static_cast<StandardTouchHandler*>(this));
    d.removeHandler(static_cast<TargetedTouchHandler*>(this));
    Window::get().keypad().remove(this);
}

bool Layer::init() {
    setContentSize(Window::get().size());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        auto& d = Window::get().touches();
        d.removeHandler(static_cast<StandardTouchHandler*>(this));
        d.removeHandler(static_cast<TargetedTouchHandler*>(this));
    }
}

void Layer::setTouchMode(TouchMode m) {
    if (m == mode_) return;
    bool on = touchEnabled_;
    // A running layer must leave under its old mode and register again under the new one. If
    // touches were off, both calls return early and only the mode changes.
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
    auto& d = Window::get().touches();
    if (mode_ == TouchMode::AllAtOnce) d.addStandardHandler(this, touchPriority_);
    else d.addTargetedHandler(this, touchPriority_, true);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) Window::get().keypad().add(this);
    else Window::get().keypad().remove(this);
}

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) Window::get().keypad().add(this);
    Node::onEnter();
}

void Layer::onExit() {
    auto& d = Window::get().touches();
    d.removeHandler(static_cast<StandardTouchHandler*>(this));
    d.removeHandler(static_cast<TargetedTouchHandler*>(this));
    Window::get().keypad().remove(this);
    Node::onExit();
}

Ptr<Scene> Scene::create() { return make<Scene>(); }

Scene::Scene() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Window::get().size());
}

const char* Scene::layerClassName() const {
    // children() sorts first, so this finds the layer with the lowest z, not the one added first.
    for (auto& c : children())
        if (dynamic_cast<Layer*>(c.get())) return c->className();
    return className();
}

}  // namespace eng
