#include "app/shell/SceneTable.h"

#include "bath/BathView.h"
#include "dressup/Mermaid_Dressup.h"
#include "makeup/MakeUp.h"
#include "screens/Mermaid_GirlSelection.h"
#include "screens/Mermaid_LevelScreen.h"
#include "screens/SplashActivity.h"
#include "screens/TitleScreen.h"
#include "spa/wedding_makeover.h"
#include "ui/Navigation.h"

namespace shell {

void registerScenes() {
    using ui::SceneId;
    static const struct {
        SceneId id;
        ui::SceneFactory build;
    } kScenes[] = {
        {SceneId::Splash, &SplashActivity::scene},
        {SceneId::Title, &TitleScreen::scene},
        {SceneId::HeroineSelection, &Mermaid_GirlSelection::scene},
        {SceneId::ActivityMenu, &Mermaid_LevelScreen::scene},
        {SceneId::Bath, &BathView::scene},
        {SceneId::FacialSpa, &wedding_makeover::scene},
        {SceneId::MakeUp, &MakeUp::scene},
        {SceneId::DressUp, &Mermaid_Dressup::scene},
    };
    for (auto& s : kScenes) ui::setSceneFactory(s.id, s.build);
}

}  // namespace shell
