#include "screens/Mermaid_LevelScreen.h"

#include "services/GameState.h"
#include "services/demoClass.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "ui/Heroine.h"
#include "ui/Navigation.h"

namespace {

// By page: the activity's picture for heroine 1 and 2, and its scene.
struct Activity {
    const char* pictures[2];
    ui::SceneId scene;
};
const Activity kActivities[] = {
    {{"makeover1.png", "makeover2.png"}, ui::SceneId::FacialSpa},
    {{"bath1.png", "bath2.png"}, ui::SceneId::Bath},
    {{"makeup1.png", "makeup2.png"}, ui::SceneId::MakeUp},
    {{"dressup1.png", "dressup2.png"}, ui::SceneId::DressUp},
};
constexpr int kActivityCount = int(sizeof kActivities / sizeof kActivities[0]);

const PagingScreen::Table kTable = {"MermaidLevelScreen", "activity", 596, 127, "back", "yellowmenu.png", 280,
                                    454, kActivityCount};

}  // namespace

Mermaid_LevelScreen::Mermaid_LevelScreen() : PagingScreen(kTable) {}

eng::Ptr<eng::Scene> Mermaid_LevelScreen::scene() { return ui::sceneWith<Mermaid_LevelScreen>(); }

bool Mermaid_LevelScreen::init() {
    if (!begin(kTable.screenName)) return false;
    // An activity's home button leads here: once it has gone, its pictures
    // go too, rather than staying loaded beside the next activity's.
    eng::Director::get().purgeCachedData();
    demoClass::ShowHomeScreenPopup(false);
    demoClass::ShowMoreButton();
    demoClass::ShowFullScreenAd();
    gameState.fullMakeupReset();
    eng::log("GirlId = %d", gameState.girlid);

    // Only the heroine selection leads here first, so girlid is 1 or 2.
    heroineColumn_ = ui::heroineIndex();
    if (gameState.girlid != 1 && gameState.girlid != 2)
        eng::warn("Mermaid_LevelScreen: no heroine %d; showing heroine 1's pictures", gameState.girlid);
    return build();
}

const char* Mermaid_LevelScreen::pagePicture(int activity) const {
    return kActivities[activity - 1].pictures[heroineColumn_];
}

void Mermaid_LevelScreen::take(int activity) {
    demoClass::HideMoreButton();
    ui::open(kActivities[activity - 1].scene);
}

void Mermaid_LevelScreen::leave() { ui::open(ui::SceneId::HeroineSelection); }
