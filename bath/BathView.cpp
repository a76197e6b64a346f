#include "bath/BathView.h"

#include <iterator>
#include <string>

#include "bath/BathAnimations.h"
#include "engine/scene/Director.h"
#include "services/GameState.h"
#include "ui/Heroine.h"
#include "ui/Navigation.h"
#include "ui/Water.h"

using ui::kHidden;

// The room, the tub and the heroine up to her eyes; her pictures are chosen
// once these stand.
const ui::Row<BathView> BathView::kRoom[] = {
    {"background", "bathview_bg_ipad.jpg", 384, 512, 0},
    {"bathtub", "bath_tub_ipad.png", 384, 305, 0},
    {"towelShelf", "towel_shelf_ipad.png", 632, 730, 0},
    {"toolShelf", "all_shelf.png", 384, 50, 100},
    {"decoration1", "obj_ipad.png", 640, 781, 0},
    {"decoration2", "obj0_ipad.png", 43, 551, 0},
    {"decoration3", "obj1_ipad.png", 101, 615, 0},
    {"decoration4", "obj2_ipad.png", 634, 630, 0},
    {"tubWater", "water1_intub_ipad.png", 385, 268, 0, &BathView::tubWater_},
    {"body", "bath_character3.png", 370, 568, 0, &BathView::body_},
    {"eyes", "bath_eye_ipad (2).png", 363, 661, 0, &BathView::eyes_},
};

// The rest of the heroine, the tap, the tools (in hand and where they lie),
// the two pour targets and the pours.
const ui::Row<BathView> BathView::kTools[] = {
    {"tubFoam", "bath_tub_bbl_ipad.png", 376, 392, 5, &BathView::tubFoam_, kHidden},
    {"tubPetals", "bath_tub_petals_ipad.png", 378, 436, 10, &BathView::tubPetals_, kHidden},
    {"eyebrows", "bath_eyebrow_ipad.png", 364, 686, 0},
    {"lips", "bath_lips_ipad.png", 363, 546, 0},
    {"hair", "bath_hair0_ipad.png", 388, 447, 0},
    {"stand", "bath_stand_ipad.png", 708, 497, 0},
    {"tap", "bath_tap_ipad.png", 650, 490, 0},
    {"tapKnob", "bath_blue1_tap_ipad.png", 696, 523, 0, &BathView::tapKnob_},
    {"tapWater", "tap_water_ani1_ipad.png", 609, 366, 0, &BathView::tapWater_, kHidden},
    {"creamInHand", "bath_cream.png", 225, 96, 100, &BathView::creamInHand_, kHidden},
    {"creamOnShelf", "bath_cream_btn.png", 225, 96, 100, &BathView::creamOnShelf_},
    {"brushInHand", "brsh_ipad.png", 392, 67, 100, &BathView::brushInHand_, kHidden},
    {"brushOnShelf", "brsh_btn_ipad.png", 392, 67, 100, &BathView::brushOnShelf_},
    {"shampooInHand", "shampoo_bottle_ipad.png", 100, 101, 100, &BathView::shampooInHand_, kHidden},
    {"shampooOnShelf", "shampoo_bottle_btn_ipad.png", 100, 101, 100, &BathView::shampooOnShelf_},
    {"bowlBack", "bwl_back_ipad.png", 549, 71, 100, &BathView::bowlBack_, kHidden},
    {"bowlFront", "bwl_frnt_ipad.png", 549, 71, 100, &BathView::bowlFront_, kHidden},
    {"bowlOnShelf", "bwl_btn_ipad.png", 549, 71, 100, &BathView::bowlOnShelf_},
    {"petalsInHand", "bwl_petal_ipad.png", 549, 71, 100, &BathView::petalsInHand_, kHidden},
    {"towelInHand", "towel_ipad.png", 703, 64, 100, &BathView::towelInHand_, kHidden},
    {"towelOnShelf", "towel_btn_ipad.png", 703, 64, 100, &BathView::towelOnShelf_},
    // Only their boxes count: where the shampoo and the cream must reach.
    {"headTarget", "Icon.png", 360, 769, 0, &BathView::headTarget_, kHidden},
    {"tubTarget", "Icon.png", 360, 180, 0, &BathView::tubTarget_, kHidden},
    {"shampooPour", "shampoo_ani1_ipad.png", 416, 795, 10, &BathView::shampooPour_, kHidden},
    {"creamPour", "bath_cream_ani1_ipad.png", 469, 235, 10, &BathView::creamPour_, kHidden},
    {"showerOnWall", "btn_shower_ipad.png", 36, 726, 10, &BathView::showerOnWall_},
    {"showerInHand", "bathview_shower_ipad.png", 54, 771, 20, &BathView::showerInHand_, kHidden},
};

namespace {

// Heroine 1's are the ones the rows are made with.
const ui::HeroinePictures kHeroines[2] = {
    {"bath_character3.png", "bath_eye_ipad (2).png"},
    {"bath_character2.png", "bath_eye_2.png"},
};

// The shower's spray is a swirl of drops that runs all the time, parked out
// of sight, so it is in full flow the moment the shower is taken.
constexpr int kSprayDrops = 3000;
constexpr float kSprayScale = 0.5f;
constexpr int kSprayZ = 19;

// Bubble i and drop i: where each sits on the hair and the face.
struct Pair {
    eng::Vec2 bubble, drop;
};
const Pair kPairs[] = {
    {{357, 778}, {308, 609}}, {{449, 723}, {325, 587}}, {{477, 627}, {322, 538}}, {{473, 539}, {401, 618}},
    {{451, 449}, {415, 569}}, {{297, 770}, {371, 609}}, {{249, 688}, {391, 576}}, {{248, 592}, {326, 400}},
    {{253, 508}, {379, 390}}, {{266, 427}, {399, 382}},
};

}  // namespace

bool BathView::init() {
    if (!begin("BathView")) return false;
    gameState.fullMakeupReset();
    eng::Director::get().purgeCachedData();
    tapState_ = kTapClosed;
    setTouchEnabled(true);

    ui::addRows(this, this, kRoom, fit_);
    showHeroine();
    ui::addRows(this, this, kTools, fit_);
    addShowerWater();

    buildFoldOutMenu({{"makeover.png", ui::SceneId::FacialSpa},
                      {"makeup.png", ui::SceneId::MakeUp},
                      {"dressup.png", ui::SceneId::DressUp}});
    setHairBubbles();
    return true;
}

void BathView::showHeroine() {
    const ui::HeroinePictures& p = ui::forHeroine(kHeroines);
    body_->setPicture(p.figure);
    eyes_->setPicture(p.eyes);
}

void BathView::addShowerWater() {
    auto water = eng::ParticleSystem::create(eng::ParticleSystem::Preset::Galaxy, kSprayDrops);
    water->setName("showerWater");
    kSprayParked.put(water.get(), fit_);
    water->setScale(kSprayScale);
    water->setPicture("waterdrop11_ipad.png");
    ui::lookLikeWater(*water);
    addChild(water, kSprayZ);
    showerWater_ = water.get();
}

void BathView::setHairBubbles() {
    auto addFaded = [this](const char* name, const char* picture, std::vector<eng::Sprite*>& into) {
        for (size_t i = 0; i < std::size(kPairs); ++i) {
            auto s = eng::Sprite::create(picture);
            s->setName(name + std::to_string(i));
            s->setScale(fit_.sx, fit_.sy);
            addChild(s, 0);
            s->setOpacity(0);
            into.push_back(s.get());
        }
    };
    addFaded("bubble", "shampoo_bubble_ipad.png", bubbles_);
    for (size_t i = 0; i < std::size(kPairs); ++i) bubbles_[i]->setPosition(fit_.at(kPairs[i].bubble));
    addFaded("drop", "drop.png", drops_);
    for (size_t i = 0; i < std::size(kPairs); ++i) drops_[i]->setPosition(fit_.at(kPairs[i].drop));
}

// --- the timed parts -------------------------------------------------------

void BathView::waterwawanim() { bath::play(tubWater_, bath::kWaterWaves); }

void BathView::shampooAnimation() {
    startPour(shampooInHand_, shampooPour_, bath::kShampooPour);
    scheduleOnce("stopShampooAnimation", [this](float) { stopShampooAnimation(); }, bath::kShampooPourSeconds);
}

// The pour's last frame, the lathered hair, stays until the brush is taken.
void BathView::stopShampooAnimation() {
    endPour(shampooInHand_, shampooOnShelf_);
    bubbleState_ = kLather;
}

void BathView::creamAnimation() {
    startPour(creamInHand_, creamPour_, bath::kCreamPour);
    scheduleOnce("stopCreamAnimation", [this](float) { stopCreamAnimation(); }, bath::kCreamPourSeconds);
}

void BathView::stopCreamAnimation() {
    endPour(creamInHand_, creamOnShelf_);
    tubFoam_->setVisible(true);
    creamPour_->setVisible(false);
    creamInHand_->setPosition(creamOnShelf_->position());
}

// The tool stays tilted over its target while the pour plays from its first frame.
void BathView::startPour(eng::Sprite* tool, eng::Sprite* pour, const bath::FrameAnimation& animation) {
    tool->stopAllActions();
    pour->setPicture(animation.frames.front());
    pour->setVisible(true);
    bath::play(pour, animation);
}

// Touches come back, and the tool, upright again, is back on the shelf.
void BathView::endPour(eng::Sprite* tool, eng::Sprite* onShelf) {
    setTouchEnabled(true);
    tool->stopAllActions();
    tool->setRotation(0);
    tool->setVisible(false);
    onShelf->setVisible(true);
}

// --- the dump and the way out ---------------------------------------------

void BathView::describe(ui::SceneState& state) const {
    ActivityLayer::describe(state);
    const std::initializer_list<int> tool = {kUnused, kHeld, kDone};
    state.codes("bowlState", bowlState_, tool);
    state.codes("shampooState", shampooState_, tool);
    state.codes("creamState", creamState_, tool);
    state.codes("brushState", brushState_, tool);
    state.codes("towelState", towelState_, tool);
    state.codes("showerState", showerState_, tool);
    state.codes("bubbleState", bubbleState_, {kNoLather, kLather, kRinsed});
    state.codes("tapState", tapState_, {kTapClosed, kTapRunning});
    state.codes("tubFilled", tubFilled_, {0, kFilled});
}

