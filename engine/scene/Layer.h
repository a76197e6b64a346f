#pragma once
// Full-screen layers and the scene that holds them. A layer can take touches
// (all touches at once, or one by one with a priority) and the back key.
#include <vector>

#include "engine/input/Keypad.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace eng {

class Layer : public Node, public StandardTouchHandler, public TargetedTouchHandler, public KeypadHandler {
public:
    static Ptr<Layer> create();
    Layer();
    ~Layer() override;
    const char* className() const override { return "Layer"; }

    virtual bool init();  // sizes the layer to the window

    enum class TouchMode { AllAtOnce, OneByOne };
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode m);
    void setTouchPriority(int p);
    int touchPriority() const { return touchPriority_; }
    // How the layer registers with the touch dispatcher when it enters the stage.
    virtual void registerWithTouchDispatcher();

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    void keyBackClicked() override {}

    // Multi-touch handlers: the default does nothing.
    void touchesBegan(const TouchSet&) override {}
    void touchesMoved(const TouchSet&) override {}
    void touchesEnded(const TouchSet&) override {}
    void touchesCancelled(const TouchSet& t) override { touchesEnded(t); }
    // Single-touch handlers: the default takes nothing.
    bool touchBegan(Touch*) override { return false; }

    void onEnter() override;
    void onExit() override;

private:
    bool touchEnabled_ = false, keypadEnabled_ = false;
    TouchMode mode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
};

class Scene : public Node {
public:
    static Ptr<Scene> create();
    Scene();
    const char* className() const override { return "Scene"; }
    // The class name of its first layer: what the dump calls the scene.
    const char* layerClassName() const;
};

}  // namespace eng
