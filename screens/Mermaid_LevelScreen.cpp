#include "screens/Mermaid_LevelScreen.h"

#include "app/GameState.h"
#include "app/GoogleAnalytics.h"
#include "app/demoClass.h"
#include "bath/BathView.h"
#include "dressup/Mermaid_Dressup.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "makeup/MakeUp.h"
#include "screens/Mermaid_GirlSelection.h"
#include "spa/wedding_makeover.h"
#include "ui/ArrowPaging.h"
#include "ui/SoundToggle.h"

namespace {

// By `current`: the activity's picture for heroine 1 and 2, and its scene.
struct Activity {
    const char* pictures[2];
    eng::Ptr<eng::Scene> (*open)();
};
const Activity kActivities[] = {
    {{"makeover1.png", "makeover2.png"}, &wedding_makeover::scene},
    {{"bath1.png", "bath2.png"}, &BathView::scene},
    {{"makeup1.png", "makeup2.png"}, &MakeUp::scene},
    {{"dressup1.png", "dressup2.png"}, &Mermaid_Dressup::scene},
};
constexpr int kActivityCount = int(sizeof kActivities / sizeof kActivities[0]);

// Rows 1 to 6; row 3's picture is chosen for the heroine when it is built.
std::vector<ui::SpriteRow> pictures(const char* firstActivity) {
    return {
        {"background", "mainbg.jpg", 384, 512, 0},
        {"stand", "char_sel_stand.png", 384, 49, 0},
        {"activity", firstActivity, 384, 572, 1},
        {"nextArrow", "char_sel_next.png", 596, 38, 1},
        {"previousArrow", "char_sel_pre.png", 127, 38, 1, 0, true},
        {"back", "yellowmenu.png", 280, 38, 1},
    };
}

}  // namespace

eng::Ptr<eng::Scene> Mermaid_LevelScreen::scene() { return ui::sceneWith<Mermaid_LevelScreen>(); }

bool Mermaid_LevelScreen::init() {
    if (!eng::Layer::init()) return false;

    GoogleAnalytics::sendScreenView(this, "MermaidLevelScreen");

    demoClass::ShowHomeScreenPopup(false);
    demoClass::ShowMoreButton();
    setKeypadEnabled(true);
    demoClass::ShowFullScreenAd();
    gameState.fullMakeupReset();
    eng::log("GirlId = %d", gameState.girlid);
    current_ = 1;

    // Only the heroine selection leads here first, so girlid is 1 or 2.
    heroineColumn_ = gameState.girlid == 2 ? 1 : 0;
    if (gameState.girlid != 1 && gameState.girlid != 2)
        eng::log("Mermaid_LevelScreen: no heroine %d; showing heroine 1's pictures", gameState.girlid);

    setTouchEnabled(true);
    fit_ = ui::ScreenFit::read();

    auto s = ui::addSprites(this, pictures(kActivities[0].pictures[heroineColumn_]), fit_);
    background_ = s[0];
    stand_ = s[1];
    activity_ = s[2];
    nextArrow_ = s[3];
    previousArrow_ = s[4];
    back_ = s[5];
    sound_ = ui::addSoundButton(this, ui::kFrontSoundPictures, 454, 34, 100, fit_, [this] { sound(); });
    return true;
}

void Mermaid_LevelScreen::sound() { ui::toggleSound(sound_.item, ui::kFrontSoundPictures); }

void Mermaid_LevelScreen::showActivity() { activity_->setPicture(kActivities[current_ - 1].pictures[heroineColumn_]); }

// The boxes count whether or not their sprite shows, as in the heroine selection.
void Mermaid_LevelScreen::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    storeTouch(touches);
    ui::ArrowPaging arrows{nextArrow_, previousArrow_, kActivityCount};
    if (nextArrow_->boundingBox().containsPoint(touchPoint_)) {
        current_ = arrows.stepNext(current_, fit_);
        showActivity();
    } else if (previousArrow_->boundingBox().containsPoint(touchPoint_)) {
        current_ = arrows.stepPrevious(current_, fit_);
        showActivity();
    } else if (activity_->boundingBox().containsPoint(touchPoint_)) {
        demoClass::HideMoreButton();
        eng::Director::get().replaceScene(kActivities[current_ - 1].open());
    } else if (back_->boundingBox().containsPoint(touchPoint_)) {
        eng::Director::get().replaceScene(Mermaid_GirlSelection::scene());
    }
}

void Mermaid_LevelScreen::keyBackClicked() {
    eng::Audio::get().stopAllEffects();
    eng::Director::get().replaceScene(Mermaid_GirlSelection::scene());
}
