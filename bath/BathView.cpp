#include "bath/BathView.h"

#include "engine/audio/Audio.h"
#include "screens/Mermaid_LevelScreen.h"
#include "ui/ScreenFit.h"

eng::Ptr<eng::Scene> BathView::scene() { return ui::sceneWith<BathView>(); }

bool BathView::init() {
    if (!eng::Layer::init()) return false;
    setKeypadEnabled(true);
    return true;
}

void BathView::keyBackClicked() {
    eng::Audio::get().stopAllEffects();
    eng::Director::get().replaceScene(Mermaid_LevelScreen::scene());
}
