#pragma once
#include "engine/scene/Sprite.h"
#include "ui/Layout.h"
#include "ui/SceneLayer.h"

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
    void describe(ui::SceneState& state) const override;

    void sound();

private:
    static const ui::Row<Mermaid_LevelScreen> kLayout[];

    void nextActivity();
    void previousActivity();
    void openActivity();
    void back();
    void showActivity();

    int current_ = 1;        // the activity shown, 1..4
    int heroineColumn_ = 0;  // which heroine's pictures: girlid - 1
    eng::Sprite* background_ = nullptr;
    eng::Sprite* stand_ = nullptr;
    eng::Sprite* activity_ = nullptr;
    eng::Sprite* nextArrow_ = nullptr;
    eng::Sprite* previousArrow_ = nullptr;
    eng::Sprite* back_ = nullptr;
    ui::Button sound_;
};
