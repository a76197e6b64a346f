#include "screens/Mermaid_LevelScreen.h"

#include "services/GameState.h"
#include "services/demoClass.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace {

// An activity's home button leads here: once it has gone, its pictures go
// too, rather than staying loaded beside the next activity's. Only the
// heroine selection leads here first, so girlid is 1 or 2.
void enter() {
    eng::Director::get().purgeCachedData();
    demoClass::ShowHomeScreenPopup(false);
    demoClass::ShowMoreButton();
    demoClass::ShowFullScreenAd();
    gameState.fullMakeupReset();
    eng::log("GirlId = %d", gameState.girlid);
    if (gameState.girlid != 1 && gameState.girlid != 2)
        eng::warn("Mermaid_LevelScreen: no heroine %d; showing heroine 1's pictures", gameState.girlid);
}

// By page: the activity's picture for heroine 1 and 2, and its scene.
const char* const kActivityPictures[][2] = {
    {"makeover1.png", "makeover2.png"}, {"bath1.png", "bath2.png"},
    {"makeup1.png", "makeup2.png"},     {"dressup1.png", "dressup2.png"},
};
const ui::SceneId kActivities[] = {ui::SceneId::FacialSpa, ui::SceneId::Bath, ui::SceneId::MakeUp,
                                   ui::SceneId::DressUp};

void openActivity(int activity) {
    demoClass::HideMoreButton();
    ui::open(kActivities[activity - 1]);
}

// The card shown is the activity a tap opens: its pictures are decoded meanwhile.
void prepareActivity(int activity) { ui::prepare(kActivities[activity - 1]); }

}  // namespace

const PagingScreen::Table Mermaid_LevelScreen::kTable = {"Mermaid_LevelScreen", "MermaidLevelScreen", enter,
                                                         "activity", kActivityPictures, 4, openActivity,
                                                         prepareActivity,
                                                         // the arrows, back, the sound switch
                                                         596, 127, "back", "yellowmenu.png", 280,
                                                         ui::SceneId::HeroineSelection, 454};
