/*
 * Fills the table that makes the shared paging scene the heroine selection, with hooks that reset
 * the make-up on entry and store the heroine taken.
 */
#include "screens/Mermaid_GirlSelection.h"

#include "services/GameState.h"
#include "services/demoClass.h"

namespace {

void enter() {
    demoClass::ShowHomeScreenPopup(false);
    demoClass::ShowMoreButton();
    gameState.fullMakeupReset();
}

// The heroine by number, whichever was chosen before.
const char* const kHeroinePictures[][2] = {{"ariel.png", "ariel.png"}, {"marina.png", "marina.png"}};

// The number is stored first, so the activity menu finds it in girlid when built.
void pick(int heroine) {
    gameState.girlid = heroine;
    ui::open(ui::SceneId::ActivityMenu);
}

}  // namespace

const PagingScreen::Table Mermaid_GirlSelection::kTable = {
    "Mermaid_GirlSelection", "MermaidGirlSelection", enter, "heroine", kHeroinePictures, 2, pick, nullptr,
    480, 227, "home", "char_sel_home.png", 726, ui::SceneId::Title, 597};
