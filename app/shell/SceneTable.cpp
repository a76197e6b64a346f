#include "app/shell/SceneTable.h"

#include "bath/BathView.h"
#include "dressup/Mermaid_Dressup.h"
#include "makeup/MakeUp.h"
#include "screens/Mermaid_GirlSelection.h"
#include "screens/Mermaid_LevelScreen.h"
#include "screens/SplashActivity.h"
#include "screens/TitleScreen.h"
#include "spa/wedding_makeover.h"
#include "ui/Heroine.h"
#include "ui/Navigation.h"

namespace shell {

namespace {

// What an activity's build loads, decoded ahead from the activity menu: its
// background and a picture of each atlas page it opens with (a page is read
// whole), the largest first. A picture this leaves out is still read when the
// scene asks for it, only then, at the tap: the activity entry test names it.
std::vector<std::string> withHeroine(std::vector<std::string> list, const char* const (&figures)[2]) {
    list.insert(list.begin() + 1, ui::forHeroine(figures));
    return list;
}

std::vector<std::string> spaPictures() {
    return withHeroine({"uptated_makeover_border_eye_ipad.png", "bg_makeover.jpg", "blue_cream_box.png",
                        "Icon.png", "blue_mask.png", "mainscreen_bubble.png"},
                       {"character.png", "Character4_makeover.png"});
}
std::vector<std::string> bathPictures() { return {"bath_character3.png", "bathview_bg_ipad.jpg", "Icon.png"}; }
std::vector<std::string> makeUpPictures() {
    return withHeroine({"makeup_hair_box_side_1.png", "bg_makeup.jpg", "makeup_blue_eye_ball.png", "Icon.png",
                        "mainscreen_bubble.png", "makeup_hair_1.png"},
                       {"Characters- 1.png", "Characters-4.png"});
}
std::vector<std::string> dressUpPictures() {
    return withHeroine({"dressup_eye-colour.png", "makeup_hair_box_side_1.png", "Icon.png", "mainscreen_bubble.png"},
                       {"dressup_character_1.png", "dressup_character_4.png"});
}

}  // namespace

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
    ui::setScenePictures(SceneId::FacialSpa, &spaPictures);
    ui::setScenePictures(SceneId::Bath, &bathPictures);
    ui::setScenePictures(SceneId::MakeUp, &makeUpPictures);
    ui::setScenePictures(SceneId::DressUp, &dressUpPictures);
}

}  // namespace shell
