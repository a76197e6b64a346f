#include "makeup/MakeUp.h"

#include "engine/audio/Audio.h"
#include "screens/Mermaid_LevelScreen.h"
#include "ui/ScreenFit.h"

eng::Ptr<eng::Scene> MakeUp::scene() { return ui::sceneWith<MakeUp>(); }

bool MakeUp::init() {
    if (!eng::Layer::init()) return false;
    setKeypadEnabled(true);
    return true;
}

void MakeUp::keyBackClicked() {
    eng::Audio::get().stopAllEffects();
    eng::Director::get().replaceScene(Mermaid_LevelScreen::scene());
}
