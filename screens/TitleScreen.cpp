#include "screens/TitleScreen.h"

#include "app/GameState.h"
#include "app/GoogleAnalytics.h"
#include "app/demoClass.h"
#include "engine/base/Log.h"
#include "screens/Mermaid_GirlSelection.h"
#include "ui/Ambient.h"
#include "ui/SoundToggle.h"

namespace {

// Rows 1 to 17: everything below the buttons, in the order it is made.
const std::vector<ui::SpriteRow> kPictures = {
    {"background", "mainbg.jpg", 384, 512},
    {"bubble1", "mainscreen_bubble.png", 128, -30},
    {"bubble2", "mainscreen_bubble.png", 378, -30},
    {"bubble3", "mainscreen_bubble.png", 648, -30},
    {"bubble4", "mainscreen_bubble.png", 228, -30, 0, 0.3f},
    {"bubble5", "mainscreen_bubble.png", 478, -30, 0, 0.6f},
    {"bubble6", "mainscreen_bubble.png", 548, -30, 0, 0.8f},
    {"fish1", "fish1animation9_ipad.png", 900, 700},
    {"fish2", "fish1animation16_ipad.png", 900, 900},
    {"fish3", "fish1animation26_ipad.png", 900, 600, 10},
    {"fish4", "fish1animation35_ipad.png", 900, 400},
    {"mermaid", "mainscreen_mermaiod.png", 384, 852},
    {"decoration4", "mainscreen_4.png", 443, 390},
    {"decoration1", "mainscreen_1.png", 158, 170},
    {"decoration2", "mainscreen_2.png", 346, 282},
    {"decoration3", "mainscreen_3.png", 609, 262},
    {"stand", "mainscreen_stand.png", 384, 49},
};
// Row 20, made after the buttons so it draws over the other z-0 pictures.
const ui::SpriteRow kSun = {"sun", "mainscreen_sun.png", 384, 512};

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
    if (!eng::Layer::init()) return false;

    GoogleAnalytics::sendScreenView(this, "HelloWorld");

    demoClass::ShowHomeScreenPopup(true);
    demoClass::ShowMoreButton();
    setKeypadEnabled(true);
    gameState.fullMakeupReset();

    setTouchEnabled(true);
    fit_ = ui::ScreenFit::read();

    auto s = ui::addSprites(this, kPictures, fit_);
    background_ = s[0];
    bubbles_.assign(s.begin() + 1, s.begin() + 7);
    fish_.assign(s.begin() + 7, s.begin() + 11);
    mermaid_ = s[11];
    decorations_.assign(s.begin() + 12, s.begin() + 16);
    stand_ = s[16];
    play_ = ui::addButton(this, "play", "mainscreen_play.png", 133, 38, 1, fit_, [this] { tapPlay(); });
    sound_ = ui::addSoundButton(this, ui::kFrontSoundPictures, 443, 34, 100, fit_, [this] { sound(); });
    sun_ = ui::addSprites(this, {kSun}, fit_)[0];

    startbbl();
    fish();
    return true;
}

void TitleScreen::tapPlay() { eng::Director::get().replaceScene(Mermaid_GirlSelection::scene()); }

void TitleScreen::sound() { ui::toggleSound(sound_.item, ui::kFrontSoundPictures); }

void TitleScreen::startbbl() { ui::startBubbles(bubbles_, kBubbleColumns, fit_); }

void TitleScreen::fish() { ui::startFish(fish_, kFishRoutes, fit_); }

// The title stays: the back key does not leave the game here.
void TitleScreen::keyBackClicked() { ui::stayOnBackKey(this); }
