#include "spa/wedding_makeover.h"

#include "services/GameState.h"
#include "engine/audio/Audio.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"

eng::Ptr<eng::Scene> wedding_makeover::scene() { return ui::sceneWith<wedding_makeover>(); }

bool wedding_makeover::init() {
    if (!begin("weddingmakeover")) return false;
    gameState.fullMakeupReset();
    eng::Director::get().purgeCachedData();
    eng::Audio::get().stopAllEffects();
    setTouchEnabled(true);
    buildFoldOutMenu({"bath.png", "dressup.png", "makeup.png"});
    return true;
}

void wedding_makeover::more() { ui::open(ui::SceneId::Bath); }
void wedding_makeover::makeupview() { ui::open(ui::SceneId::DressUp); }
void wedding_makeover::dressupviewbtn() { ui::open(ui::SceneId::MakeUp); }
