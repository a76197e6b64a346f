#include "screens/TitleScreen.h"

#include "services/GameState.h"
#include "services/demoClass.h"
#include "ui/Ambient.h"
#include "ui/Navigation.h"
#include "ui/SoundToggle.h"

// Everything below the buttons, in the order it is made.
const ui::Row<TitleScreen> TitleScreen::kLayout[] = {
    {"background", "mainbg.jpg", 384, 512, 0, &TitleScreen::background_},
    {"bubble1", "mainscreen_bubble.png", 128, -30, 0, &TitleScreen::bubbles_},
    {"bubble2", "mainscreen_bubble.png", 378, -30, 0, &TitleScreen::bubbles_},
    {"bubble3", "mainscreen_bubble.png", 648, -30, 0, &TitleScreen::bubbles_},
    {"bubble4", "mainscreen_bubble.png", 228, -30, 0, &TitleScreen::bubbles_, ui::kShown.mean(0.3f)},
    {"bubble5", "mainscreen_bubble.png", 478, -30, 0, &TitleScreen::bubbles_, ui::kShown.mean(0.6f)},
    {"bubble6", "mainscreen_bubble.png", 548, -30, 0, &TitleScreen::bubbles_, ui::kShown.mean(0.8f)},
    {"fish1", "fish1animation9_ipad.png", 900, 700, 0, &TitleScreen::fish_},
    {"fish2", "fish1animation16_ipad.png", 900, 900, 0, &TitleScreen::fish_},
    {"fish3", "fish1animation26_ipad.png", 900, 600, 10, &TitleScreen::fish_},
    {"fish4", "fish1animation35_ipad.png", 900, 400, 0, &TitleScreen::fish_},
    {"mermaid", "mainscreen_mermaiod.png", 384, 852, 0, &TitleScreen::mermaid_},
    {"decoration4", "mainscreen_4.png", 443, 390, 0, &TitleScreen::decorations_},
    {"decoration1", "mainscreen_1.png", 158, 170, 0, &TitleScreen::decorations_},
    {"decoration2", "mainscreen_2.png", 346, 282, 0, &TitleScreen::decorations_},
    {"decoration3", "mainscreen_3.png", 609, 262, 0, &TitleScreen::decorations_},
    {"stand", "mainscreen_stand.png", 384, 49, 0, &TitleScreen::stand_},
};
// Made after the buttons, so it draws over the other z-0 pictures.
const ui::Row<TitleScreen> TitleScreen::kOverlay[] = {
    {"sun", "mainscreen_sun.png", 384, 512, 0, &TitleScreen::sun_},
};

namespace {

const std::vector<ui::BubbleColumn> kBubbleColumns = {
    {128, 10}, {378, 9}, {648, 11}, {128, 6}, {378, 5}, {648, 4},
};

const std::vector<ui::FishRoute> kFishRoutes = {
    {{-30, 700}, 10, {900, 700}},
    {{-30, 400}, 15, {900, 900}},
    {{-30, 900}, 20, {900, 600}},
    {{-30, 800}, 25, {900, 400}},
};

}  // namespace

eng::Ptr<eng::Scene> TitleScreen::scene() { return ui::sceneWith<TitleScreen>(); }

bool TitleScreen::init() {
    if (!begin("HelloWorld")) return false;
    demoClass::ShowHomeScreenPopup(true);
    demoClass::ShowMoreButton();
    gameState.fullMakeupReset();
    setTouchEnabled(true);

    ui::addRows(this, this, kLayout, fit_);
    play_ = ui::addButton(this, "play", "mainscreen_play.png", 133, 38, 1, fit_, [this] { tapPlay(); });
    sound_ = ui::addSoundButton(this, ui::kFrontSoundPictures, 443, 34, 100, fit_, [this] { sound(); });
    ui::addRows(this, this, kOverlay, fit_);

    startbbl();
    fish();
    return true;
}

void TitleScreen::tapPlay() { ui::open(ui::SceneId::HeroineSelection); }

void TitleScreen::sound() { ui::toggleSound(sound_.item, ui::kFrontSoundPictures); }

void TitleScreen::startbbl() { ui::startBubbles(bubbles_, kBubbleColumns, fit_); }

void TitleScreen::fish() { ui::startFish(fish_, kFishRoutes, fit_); }

// The title stays: the back key does not leave the game here.
void TitleScreen::keyBackClicked() { ui::stayOnBackKey(this); }
