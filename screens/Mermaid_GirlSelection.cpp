#include "screens/Mermaid_GirlSelection.h"

#include "app/GameState.h"
#include "app/GoogleAnalytics.h"
#include "app/demoClass.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "screens/Mermaid_LevelScreen.h"
#include "screens/TitleScreen.h"
#include "ui/ArrowPaging.h"
#include "ui/SoundToggle.h"

namespace {

constexpr int kHeroines = 2;
// The heroine's picture by number.
const char* const kHeroinePictures[kHeroines] = {"ariel.png", "marina.png"};

// Rows 1 to 6; the arrows, the heroine and home are plain sprites that the
// touch-began handler tests.
const std::vector<ui::SpriteRow> kPictures = {
    {"background", "mainbg.jpg", 384, 512, 0},
    {"stand", "char_sel_stand.png", 384, 49, 0},
    {"heroine", kHeroinePictures[0], 384, 572, 1},
    {"nextArrow", "char_sel_next.png", 480, 38, 1},
    {"previousArrow", "char_sel_pre.png", 227, 38, 1, 0, true},
    {"home", "char_sel_home.png", 726, 38, 1},
};

}  // namespace

eng::Ptr<eng::Scene> Mermaid_GirlSelection::scene() { return ui::sceneWith<Mermaid_GirlSelection>(); }

bool Mermaid_GirlSelection::init() {
    if (!eng::Layer::init()) return false;

    GoogleAnalytics::sendScreenView(this, "MermaidGirlSelection");

    demoClass::ShowHomeScreenPopup(false);
    demoClass::ShowMoreButton();
    setKeypadEnabled(true);
    gameState.fullMakeupReset();
    current_ = 1;

    setTouchEnabled(true);
    fit_ = ui::ScreenFit::read();

    auto s = ui::addSprites(this, kPictures, fit_);
    background_ = s[0];
    stand_ = s[1];
    heroine_ = s[2];
    nextArrow_ = s[3];
    previousArrow_ = s[4];
    home_ = s[5];
    sound_ = ui::addSoundButton(this, ui::kFrontSoundPictures, 597, 34, 100, fit_, [this] { sound(); });
    return true;
}

void Mermaid_GirlSelection::sound() { ui::toggleSound(sound_.item, ui::kFrontSoundPictures); }

void Mermaid_GirlSelection::showHeroine() { heroine_->setPicture(kHeroinePictures[current_ - 1]); }

// The boxes count whether or not their sprite shows: touching where a hidden
// arrow sits still pulses it and re-applies the limit.
void Mermaid_GirlSelection::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    storeTouch(touches);
    ui::ArrowPaging arrows{nextArrow_, previousArrow_, kHeroines};
    if (nextArrow_->boundingBox().containsPoint(touchPoint_)) {
        current_ = arrows.stepNext(current_, fit_);
        showHeroine();
    } else if (previousArrow_->boundingBox().containsPoint(touchPoint_)) {
        current_ = arrows.stepPrevious(current_, fit_);
        showHeroine();
    } else if (heroine_->boundingBox().containsPoint(touchPoint_)) {
        gameState.girlid = current_;
        eng::Director::get().replaceScene(Mermaid_LevelScreen::scene());
    } else if (home_->boundingBox().containsPoint(touchPoint_)) {
        eng::Director::get().replaceScene(TitleScreen::scene());
    }
}

void Mermaid_GirlSelection::keyBackClicked() {
    eng::Audio::get().stopAllEffects();
    eng::Director::get().replaceScene(TitleScreen::scene());
}
