#include "screens/TitleScreen.h"

#include "services/GameState.h"
#include "services/demoClass.h"
#include "ui/Ambient.h"
#include "ui/Navigation.h"
#include "ui/SoundToggle.h"

// Under water, below the buttons, in the order it is made: the background,
// then the bubbles and the fish, then the heroine on her stand.
const ui::Row<TitleScreen> TitleScreen::kBackdrop = {"background", "mainbg.jpg", 384, 512, 0,
                                                     &TitleScreen::background_};
const ui::Row<TitleScreen> TitleScreen::kLayout[] = {
    {"mermaid", "mainscreen_mermaiod.png", 384, 852, 0, &TitleScreen::mermaid_},
    {"decoration4", "mainscreen_4.png", 443, 390, 0, &TitleScreen::decorations_},
    {"decoration1", "mainscreen_1.png", 158, 170, 0, &TitleScreen::decorations_},
    {"decoration2", "mainscreen_2.png", 346, 282, 0, &TitleScreen::decorations_},
    {"decoration3", "mainscreen_3.png", 609, 262, 0, &TitleScreen::decorations_},
    {"stand", "mainscreen_stand.png", 384, 49, 0, &TitleScreen::stand_},
};
// Made after the buttons, so it draws over the other z-0 pictures.
const ui::Row<TitleScreen> TitleScreen::kOverlay = {"sun", "mainscreen_sun.png", 384, 512, 0, &TitleScreen::sun_};

namespace {

// Each fish returns to where it was made.
const ui::FishRoutes kFish = {{
    {{900, 700}, 0, {-30, 700}, 10, {900, 700}},
    {{900, 900}, 0, {-30, 400}, 15, {900, 900}},
    {{900, 600}, 10, {-30, 900}, 20, {900, 600}},
    {{900, 400}, 0, {-30, 800}, 25, {900, 400}},
}};

}  // namespace

bool TitleScreen::init() {
    if (!begin("HelloWorld")) return false;
    demoClass::ShowHomeScreenPopup(true);
    demoClass::ShowMoreButton();
    gameState.fullMakeupReset();
    setTouchEnabled(true);

    ui::addRow(this, this, kBackdrop, fit_);
    bubbles_ = ui::addBubbles(this, ui::kThreeColumns, ui::kLastThreeSmaller, 0, fit_);
    fish_ = ui::addFish(this, kFish, fit_);
    ui::addRows(this, this, kLayout, fit_);
    play_ = ui::addButton(this, "play", "mainscreen_play.png", 133, 38, 1, fit_, [this] { tapPlay(); });
    sound_ = ui::addSoundButton(this, ui::kFrontSoundPictures, 443, 34, 100, fit_, [this] { sound(); });
    ui::addRow(this, this, kOverlay, fit_);

    startbbl();
    fish();
    return true;
}

void TitleScreen::tapPlay() { ui::open(ui::SceneId::HeroineSelection); }

void TitleScreen::sound() { ui::toggleSound(sound_.item, ui::kFrontSoundPictures); }

void TitleScreen::startbbl() { ui::startBubbles(bubbles_, ui::kThreeColumns, fit_); }

void TitleScreen::fish() { ui::startFish(fish_, kFish, fit_); }

// The title stays: the back key does not leave the game here.
void TitleScreen::keyBackClicked() { ui::stayOnBackKey(this); }
