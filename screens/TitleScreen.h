#pragma once
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "ui/ScreenFit.h"

// The main menu: the heroine on her stand under water, rising bubbles and
// swimming fish, a play button and a sound button. Every visit clears the
// carried-over make-up.
class TitleScreen : public eng::Layer {
public:
    static eng::Ptr<eng::Scene> scene();
    const char* className() const override { return "TitleScreen"; }
    bool init() override;

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    void tapPlay();
    void sound();
    void startbbl();
    void fish();

private:
    void storeTouch(const eng::TouchSet& touches);

    eng::Vec2 touchPoint_;
    ui::ScreenFit fit_;  // W, H, sx, sy
    eng::Sprite* background_ = nullptr;
    std::vector<eng::Sprite*> bubbles_, fish_, decorations_;
    eng::Sprite* mermaid_ = nullptr;
    eng::Sprite* stand_ = nullptr;
    eng::Sprite* sun_ = nullptr;
    ui::Button play_, sound_;
};
