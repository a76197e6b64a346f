#include "spa/wedding_makeover.h"

#include "engine/audio/Audio.h"
#include "screens/Mermaid_LevelScreen.h"
#include "ui/ScreenFit.h"

eng::Ptr<eng::Scene> wedding_makeover::scene() { return ui::sceneWith<wedding_makeover>(); }

bool wedding_makeover::init() {
    if (!eng::Layer::init()) return false;
    setKeypadEnabled(true);
    return true;
}

void wedding_makeover::keyBackClicked() {
    eng::Audio::get().stopAllEffects();
    eng::Director::get().replaceScene(Mermaid_LevelScreen::scene());
}
