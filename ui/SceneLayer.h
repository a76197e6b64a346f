#pragma once
// What the scene layers share about input: any one touch of a set, in scene
// coordinates, is kept as the last touch point, and the end of a touch leaves
// its position in the log. Scenes override the handlers they act in.
#include "engine/scene/Layer.h"

namespace ui {

class SceneLayer : public eng::Layer {
public:
    void touchesBegan(const eng::TouchSet& touches) override { storeTouch(touches); }
    void touchesMoved(const eng::TouchSet& touches) override { storeTouch(touches); }
    void touchesEnded(const eng::TouchSet& touches) override;

protected:
    void storeTouch(const eng::TouchSet& touches);
    eng::Vec2 touchPoint_;
};

// The back key of the screens that do not leave on it: the engine's default
// handling, then the activity instance is asked for, between two log lines.
void stayOnBackKey(eng::Layer* layer);

}  // namespace ui
