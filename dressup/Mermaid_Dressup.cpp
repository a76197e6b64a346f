#include "dressup/Mermaid_Dressup.h"

#include "engine/audio/Audio.h"
#include "screens/Mermaid_LevelScreen.h"
#include "ui/ScreenFit.h"

eng::Ptr<eng::Scene> Mermaid_Dressup::scene() { return ui::sceneWith<Mermaid_Dressup>(); }

bool Mermaid_Dressup::init() {
    if (!eng::Layer::init()) return false;
    setKeypadEnabled(true);
    return true;
}

void Mermaid_Dressup::keyBackClicked() {
    eng::Audio::get().stopAllEffects();
    eng::Director::get().replaceScene(Mermaid_LevelScreen::scene());
}
