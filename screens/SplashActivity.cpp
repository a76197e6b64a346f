#include "screens/SplashActivity.h"

#include "app/demoClass.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "screens/TitleScreen.h"
#include "ui/SceneLayer.h"
#include "ui/ScreenFit.h"

eng::Ptr<eng::Scene> SplashActivity::scene() { return ui::sceneWith<SplashActivity>(); }

bool SplashActivity::init() {
    if (!eng::Layer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);

    ui::ScreenFit fit = ui::ScreenFit::read();
    W_ = fit.W;
    H_ = fit.H;
    demoClass::HideMoreButton();

    sx_ = fit.sx;
    sy_ = fit.sy;
    auto sprites = ui::addSprites(this,
                                  {
                                      {"splash", "splash_plumvale_portarit.png", 384, 512},
                                      {"play", "play_portrait.png", 398, 177},
                                  },
                                  fit);
    splash_ = sprites[0];
    play_ = sprites[1];
    return true;
}

void SplashActivity::storeTouch(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint_ = convertToNodeSpace(touches.front()->location());
}

void SplashActivity::touchesBegan(const eng::TouchSet& touches) { storeTouch(touches); }
void SplashActivity::touchesMoved(const eng::TouchSet& touches) { storeTouch(touches); }

// Only where the touch ends counts.
void SplashActivity::touchesEnded(const eng::TouchSet& touches) {
    storeTouch(touches);
    if (play_->boundingBox().containsPoint(touchPoint_)) {
        eng::Audio::get().playBackgroundMusic("bg sound.mp3", true);
        eng::Director::get().replaceScene(TitleScreen::scene());
        eng::log("method called");
    }
    eng::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint_.x, touchPoint_.y);
}

// The splash stays: the back key does not leave the game here.
void SplashActivity::keyBackClicked() { ui::stayOnBackKey(this); }
