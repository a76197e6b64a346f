#pragma once
#include <vector>

#include "ui/SceneLayer.h"

// The main menu: the heroine on her stand under water, rising bubbles and
// swimming fish, a play button and a sound button. Every visit clears the
// carried-over make-up.
class TitleScreen : public ui::SceneOf<TitleScreen> {
public:
    const char* className() const override { return "TitleScreen"; }
    bool init() override;

    void keyBackClicked() override;

    void tapPlay();
    void sound();
    void startbbl();
    void fish();

private:
    static const ui::Row<TitleScreen> kBackdrop, kLayout[], kOverlay;

    eng::Sprite* background_ = nullptr;
    std::vector<eng::Sprite*> bubbles_, fish_, decorations_;
    eng::Sprite* mermaid_ = nullptr;
    eng::Sprite* stand_ = nullptr;
    eng::Sprite* sun_ = nullptr;
    ui::Button play_, sound_;
};
