#pragma once
#include "ui/SceneLayer.h"

// The first scene: the publisher's splash with a play picture on it. Touching
// the play picture starts the music and opens the title screen.
class SplashActivity : public ui::SceneOf<SplashActivity> {
public:
    const char* className() const override { return "SplashActivity"; }
    bool init() override;

    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    void play();

private:
    static const ui::Row<SplashActivity> kLayout[];

    eng::Sprite* splash_ = nullptr;
    eng::Sprite* play_ = nullptr;
};
