#pragma once
#include "engine/scene/Sprite.h"
#include "ui/SceneLayer.h"
#include "ui/ScreenFit.h"

// The activity menu: one large picture of an activity, drawn for the chosen
// heroine, with arrows to page through the four; a touch on the picture opens
// that activity. Every visit asks for a full-screen advertisement.
class Mermaid_LevelScreen : public ui::SceneLayer {
public:
    static eng::Ptr<eng::Scene> scene();
    const char* className() const override { return "Mermaid_LevelScreen"; }
    bool init() override;

    void touchesBegan(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    void sound();

private:
    void showActivity();

    int current_ = 1;  // the activity shown, 1..4
    int heroineColumn_ = 0;  // which heroine's pictures: girlid - 1
    ui::ScreenFit fit_;  // W, H, sx, sy
    eng::Sprite* background_ = nullptr;
    eng::Sprite* stand_ = nullptr;
    eng::Sprite* activity_ = nullptr;
    eng::Sprite* nextArrow_ = nullptr;
    eng::Sprite* previousArrow_ = nullptr;
    eng::Sprite* back_ = nullptr;
    ui::Button sound_;
};
