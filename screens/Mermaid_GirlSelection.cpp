#include "screens/Mermaid_GirlSelection.h"

#include "services/GameState.h"
#include "services/demoClass.h"
#include "engine/audio/Audio.h"
#include "ui/ArrowPaging.h"
#include "ui/Navigation.h"
#include "ui/SoundToggle.h"

namespace {

constexpr int kHeroines = 2;
// The heroine's picture by number.
const char* const kHeroinePictures[kHeroines] = {"ariel.png", "marina.png"};

}  // namespace

// The arrows, the heroine and home are plain sprites that the touch-began
// handler tests.
const ui::Row<Mermaid_GirlSelection> Mermaid_GirlSelection::kLayout[] = {
    {"background", "mainbg.jpg", 384, 512, 0, &Mermaid_GirlSelection::background_},
    {"stand", "char_sel_stand.png", 384, 49, 0, &Mermaid_GirlSelection::stand_},
    {"heroine", kHeroinePictures[0], 384, 572, 1, &Mermaid_GirlSelection::heroine_},
    {"nextArrow", "char_sel_next.png", 480, 38, 1, &Mermaid_GirlSelection::nextArrow_},
    {"previousArrow", "char_sel_pre.png", 227, 38, 1, &Mermaid_GirlSelection::previousArrow_, ui::kHidden},
    {"home", "char_sel_home.png", 726, 38, 1, &Mermaid_GirlSelection::home_},
};

eng::Ptr<eng::Scene> Mermaid_GirlSelection::scene() { return ui::sceneWith<Mermaid_GirlSelection>(); }

bool Mermaid_GirlSelection::init() {
    if (!begin("MermaidGirlSelection")) return false;
    demoClass::ShowHomeScreenPopup(false);
    demoClass::ShowMoreButton();
    gameState.fullMakeupReset();
    current_ = 1;
    setTouchEnabled(true);

    ui::addRows(this, this, kLayout, fit_);
    sound_ = ui::addSoundButton(this, ui::kFrontSoundPictures, 597, 34, 100, fit_, [this] { sound(); });
    return true;
}

void Mermaid_GirlSelection::sound() { ui::toggleSound(sound_.item, ui::kFrontSoundPictures); }

// The boxes count whether or not their sprite shows: touching where a hidden
// arrow sits still pulses it and re-applies the limit.
void Mermaid_GirlSelection::touchesBegan(const eng::TouchSet& touches) {
    if (!storeTouch(touches)) return;
    ui::firstHit(this, touchPoint_,
                 {
                     {nextArrow_, &Mermaid_GirlSelection::nextHeroine},
                     {previousArrow_, &Mermaid_GirlSelection::previousHeroine},
                     {heroine_, &Mermaid_GirlSelection::pickHeroine},
                     {home_, &Mermaid_GirlSelection::home},
                 });
}

void Mermaid_GirlSelection::nextHeroine() {
    current_ = ui::ArrowPaging{nextArrow_, previousArrow_, kHeroines}.stepNext(current_, fit_);
    showHeroine();
}

void Mermaid_GirlSelection::previousHeroine() {
    current_ = ui::ArrowPaging{nextArrow_, previousArrow_, kHeroines}.stepPrevious(current_, fit_);
    showHeroine();
}

void Mermaid_GirlSelection::pickHeroine() {
    gameState.girlid = current_;
    ui::open(ui::SceneId::ActivityMenu);
}

void Mermaid_GirlSelection::home() { ui::open(ui::SceneId::Title); }

void Mermaid_GirlSelection::showHeroine() { heroine_->setPicture(kHeroinePictures[current_ - 1]); }

void Mermaid_GirlSelection::keyBackClicked() {
    eng::Audio::get().stopAllEffects();
    ui::open(ui::SceneId::Title);
}

void Mermaid_GirlSelection::describe(ui::SceneState& state) const {
    SceneLayer::describe(state);
    state.codes("current", current_, {1, 2});
}
