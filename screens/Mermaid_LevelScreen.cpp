#include "screens/Mermaid_LevelScreen.h"

#include "services/GameState.h"
#include "services/demoClass.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "ui/ArrowPaging.h"
#include "ui/Navigation.h"
#include "ui/SoundToggle.h"

namespace {

// By `current`: the activity's picture for heroine 1 and 2, and its scene.
struct Activity {
    const char* pictures[2];
    ui::SceneId scene;
};
const Activity kActivities[] = {
    {{"makeover1.png", "makeover2.png"}, ui::SceneId::FacialSpa},
    {{"bath1.png", "bath2.png"}, ui::SceneId::Bath},
    {{"makeup1.png", "makeup2.png"}, ui::SceneId::MakeUp},
    {{"dressup1.png", "dressup2.png"}, ui::SceneId::DressUp},
};
constexpr int kActivityCount = int(sizeof kActivities / sizeof kActivities[0]);

}  // namespace

// The activity picture is chosen for the heroine as soon as it is built.
const ui::Row<Mermaid_LevelScreen> Mermaid_LevelScreen::kLayout[] = {
    {"background", "mainbg.jpg", 384, 512, 0, &Mermaid_LevelScreen::background_},
    {"stand", "char_sel_stand.png", 384, 49, 0, &Mermaid_LevelScreen::stand_},
    {"activity", kActivities[0].pictures[0], 384, 572, 1, &Mermaid_LevelScreen::activity_},
    {"nextArrow", "char_sel_next.png", 596, 38, 1, &Mermaid_LevelScreen::nextArrow_},
    {"previousArrow", "char_sel_pre.png", 127, 38, 1, &Mermaid_LevelScreen::previousArrow_, ui::kHidden},
    {"back", "yellowmenu.png", 280, 38, 1, &Mermaid_LevelScreen::back_},
};

eng::Ptr<eng::Scene> Mermaid_LevelScreen::scene() { return ui::sceneWith<Mermaid_LevelScreen>(); }

bool Mermaid_LevelScreen::init() {
    if (!begin("MermaidLevelScreen")) return false;
    // An activity's home button leads here: once it has gone, its pictures
    // go too, rather than staying loaded beside the next activity's.
    eng::Director::get().purgeCachedData();
    demoClass::ShowHomeScreenPopup(false);
    demoClass::ShowMoreButton();
    demoClass::ShowFullScreenAd();
    gameState.fullMakeupReset();
    eng::log("GirlId = %d", gameState.girlid);
    current_ = 1;

    // Only the heroine selection leads here first, so girlid is 1 or 2.
    heroineColumn_ = gameState.girlid == 2 ? 1 : 0;
    if (gameState.girlid != 1 && gameState.girlid != 2)
        eng::warn("Mermaid_LevelScreen: no heroine %d; showing heroine 1's pictures", gameState.girlid);
    setTouchEnabled(true);

    ui::addRows(this, this, kLayout, fit_);
    showActivity();
    sound_ = ui::addSoundButton(this, ui::kFrontSoundPictures, 454, 34, 100, fit_, [this] { sound(); });
    return true;
}

void Mermaid_LevelScreen::sound() { ui::toggleSound(sound_.item, ui::kFrontSoundPictures); }

// The card shown is the activity a tap opens: its pictures are decoded meanwhile.
void Mermaid_LevelScreen::showActivity() {
    activity_->setPicture(kActivities[current_ - 1].pictures[heroineColumn_]);
    ui::prepare(kActivities[current_ - 1].scene);
}

// The boxes count whether or not their sprite shows, as in the heroine selection.
void Mermaid_LevelScreen::touchesBegan(const eng::TouchSet& touches) {
    if (!storeTouch(touches)) return;
    ui::firstHit(this, touchPoint_,
                 {
                     {nextArrow_, &Mermaid_LevelScreen::nextActivity},
                     {previousArrow_, &Mermaid_LevelScreen::previousActivity},
                     {activity_, &Mermaid_LevelScreen::openActivity},
                     {back_, &Mermaid_LevelScreen::back},
                 });
}

void Mermaid_LevelScreen::nextActivity() {
    current_ = ui::ArrowPaging{nextArrow_, previousArrow_, kActivityCount}.stepNext(current_, fit_);
    showActivity();
}

void Mermaid_LevelScreen::previousActivity() {
    current_ = ui::ArrowPaging{nextArrow_, previousArrow_, kActivityCount}.stepPrevious(current_, fit_);
    showActivity();
}

void Mermaid_LevelScreen::openActivity() {
    demoClass::HideMoreButton();
    ui::open(kActivities[current_ - 1].scene);
}

void Mermaid_LevelScreen::back() { ui::open(ui::SceneId::HeroineSelection); }

void Mermaid_LevelScreen::keyBackClicked() {
    eng::Audio::get().stopAllEffects();
    ui::open(ui::SceneId::HeroineSelection);
}

void Mermaid_LevelScreen::describe(ui::SceneState& state) const {
    SceneLayer::describe(state);
    state.range("current", current_, 1, kActivityCount);
}
