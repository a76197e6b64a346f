#include "bath/BathView.h"

#include "services/GameState.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"

eng::Ptr<eng::Scene> BathView::scene() { return ui::sceneWith<BathView>(); }

bool BathView::init() {
    if (!begin("BathView")) return false;
    gameState.fullMakeupReset();
    eng::Director::get().purgeCachedData();
    setTouchEnabled(true);
    buildFoldOutMenu({"makeover.png", "makeup.png", "dressup.png"});
    return true;
}

void BathView::more() { ui::open(ui::SceneId::FacialSpa); }
void BathView::makeupview() { ui::open(ui::SceneId::MakeUp); }
void BathView::dressupviewbtn() { ui::open(ui::SceneId::DressUp); }
