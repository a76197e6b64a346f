#pragma once
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

// The first scene: the publisher's splash with a play picture on it. Touching
// the play picture starts the music and opens the title screen.
class SplashActivity : public eng::Layer {
public:
    static eng::Ptr<eng::Scene> scene();
    const char* className() const override { return "SplashActivity"; }
    bool init() override;

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

private:
    void storeTouch(const eng::TouchSet& touches);

    eng::Vec2 touchPoint_;
    float W_ = 0, H_ = 0, sx_ = 1, sy_ = 1;
    eng::Sprite* splash_ = nullptr;
    eng::Sprite* play_ = nullptr;
};
