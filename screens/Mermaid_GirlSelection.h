#pragma once
#include "engine/scene/Sprite.h"
#include "ui/Layout.h"
#include "ui/SceneLayer.h"

// The heroine selection: one heroine large on a stand, arrows to page between
// the two, and a touch on her picks her and opens the activity menu.
class Mermaid_GirlSelection : public ui::SceneLayer {
public:
    static eng::Ptr<eng::Scene> scene();
    const char* className() const override { return "Mermaid_GirlSelection"; }
    bool init() override;

    void touchesBegan(const eng::TouchSet& touches) override;
    void keyBackClicked() override;
    void describe(ui::SceneState& state) const override;

    void sound();

private:
    static const ui::Row<Mermaid_GirlSelection> kLayout[];

    void nextHeroine();
    void previousHeroine();
    void pickHeroine();
    void home();
    void showHeroine();

    int current_ = 1;  // the heroine shown, 1 or 2
    eng::Sprite* background_ = nullptr;
    eng::Sprite* stand_ = nullptr;
    eng::Sprite* heroine_ = nullptr;
    eng::Sprite* nextArrow_ = nullptr;
    eng::Sprite* previousArrow_ = nullptr;
    eng::Sprite* home_ = nullptr;
    ui::Button sound_;
};
