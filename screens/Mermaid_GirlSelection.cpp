#include "screens/Mermaid_GirlSelection.h"

#include "services/GameState.h"
#include "services/demoClass.h"
#include "ui/Navigation.h"

namespace {

constexpr int kHeroines = 2;
// The heroine's picture by number.
const char* const kHeroinePictures[kHeroines] = {"ariel.png", "marina.png"};

const PagingScreen::Table kTable = {"MermaidGirlSelection", "heroine", 480, 227, "home", "char_sel_home.png", 726,
                                    597, kHeroines};

}  // namespace

Mermaid_GirlSelection::Mermaid_GirlSelection() : PagingScreen(kTable) {}

eng::Ptr<eng::Scene> Mermaid_GirlSelection::scene() { return ui::sceneWith<Mermaid_GirlSelection>(); }

bool Mermaid_GirlSelection::init() {
    if (!begin(kTable.screenName)) return false;
    demoClass::ShowHomeScreenPopup(false);
    demoClass::ShowMoreButton();
    gameState.fullMakeupReset();
    return build();
}

const char* Mermaid_GirlSelection::pagePicture(int heroine) const { return kHeroinePictures[heroine - 1]; }

void Mermaid_GirlSelection::take(int heroine) {
    gameState.girlid = heroine;
    ui::open(ui::SceneId::ActivityMenu);
}

void Mermaid_GirlSelection::leave() { ui::open(ui::SceneId::Title); }
