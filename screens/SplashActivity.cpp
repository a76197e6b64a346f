/*
 * Shows the opening picture and waits for a touch to end on the play picture, which starts the
 * music and opens the title. The layout table ties each picture to the member that the touch test
 * later uses.
 */
#include "screens/SplashActivity.h"

#include "services/demoClass.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "ui/Navigation.h"

const ui::Row<SplashActivity> SplashActivity::kLayout[] = {
    {"splash", "splash_plumvale_portarit.png", 384, 512, 0, &SplashActivity::splash_},
    {"play", "play_portrait.png", 398, 177, 0, &SplashActivity::play_},
};

bool SplashActivity::init() {
    if (!begin(nullptr)) return false;
    setTouchEnabled(true);
    demoClass::HideMoreButton();
    ui::addRows(this, this, kLayout, fit_);
    return true;
}

// Only where the touch ends counts.
void SplashActivity::touchesEnded(const eng::TouchSet& touches) {
    // Stored before the hit test, which reads touchPoint_; the log line below prints the same
    // point.
    storeTouch(touches);
    ui::firstHit(this, touchPoint_, {{play_, &SplashActivity::play}});
    eng::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint_.x, touchPoint_.y);
}

void SplashActivity::play() {
    eng::Audio::get().playBackgroundMusic("bg sound.mp3", true);
    ui::open(ui::SceneId::Title);
    eng::log("method called");
}

// The splash stays: the back key does not leave the game here.
void SplashActivity::keyBackClicked() { ui::stayOnBackKey(this); }
