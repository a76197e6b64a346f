#include "dressup/Mermaid_Dressup.h"

#include "services/GameState.h"
#include "engine/base/Log.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"

eng::Ptr<eng::Scene> Mermaid_Dressup::scene() { return ui::sceneWith<Mermaid_Dressup>(); }

bool Mermaid_Dressup::init() {
    if (!begin("MermaidDressup")) return false;
    eng::Director::get().purgeCachedData();
    setTouchEnabled(true);
    buildFoldOutMenu({"bath.png", "makeover.png", "makeup.png"}, [this] { save(); });
    return true;
}

void Mermaid_Dressup::home() {
    gameState.shortMakeupReset();
    ui::open(ui::SceneId::ActivityMenu);
}

void Mermaid_Dressup::makeoverview() { gameState.shortMakeupReset(); }

void Mermaid_Dressup::more() {
    gameState.shortMakeupReset();
    ui::open(ui::SceneId::Bath);
}

void Mermaid_Dressup::makeupview() {
    gameState.shortMakeupReset();
    ui::open(ui::SceneId::FacialSpa);
}

// Back to the make-up table waiting underneath, with everything on it; a
// wardrobe reached any other way builds a new table.
void Mermaid_Dressup::dressupviewbtn() {
    if (gameState.makup_id == 100) {
        ui::pop();
        return;
    }
    gameState.shortMakeupReset();
    ui::open(ui::SceneId::MakeUp);
}

void Mermaid_Dressup::save() { eng::log("save: the picture is not kept yet"); }
