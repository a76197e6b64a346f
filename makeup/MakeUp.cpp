#include "makeup/MakeUp.h"

#include "services/GameState.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"

eng::Ptr<eng::Scene> MakeUp::scene() { return ui::sceneWith<MakeUp>(); }

bool MakeUp::init() {
    if (!begin("MakeUp")) return false;
    eng::Director::get().purgeCachedData();
    setTouchEnabled(true);
    buildFoldOutMenu({"bath.png", "dressup.png", "makeover.png"});
    return true;
}

void MakeUp::more() { ui::open(ui::SceneId::Bath); }

void MakeUp::makeupview() {
    gameState.makup_id = 100;
    ui::push(ui::SceneId::DressUp);
}

void MakeUp::dressupviewbtn() { ui::open(ui::SceneId::FacialSpa); }
