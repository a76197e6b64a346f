#include "makeup/MakeUp.h"

#include <cstdio>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "services/GameState.h"
#include "ui/Ambient.h"
#include "ui/Heroine.h"
#include "ui/Navigation.h"

using makeup::kCategoryRowLimit;
using makeup::kPanelZ;
using ui::kBlack;
using ui::kHidden;
using ui::kShown;

// The face, bottom to top where z is equal, in the order it is made. The
// bubbles come right after the background; the heroine and her eye back
// come between these tables (their pictures depend on the heroine), and so
// do the lashes.
const ui::Row<MakeUp> MakeUp::kBackdrop = {"background", "bg_makeup.jpg", 384, 512, 0, &MakeUp::background_};
const ui::Row<MakeUp> MakeUp::kBrowsAndLiners[] = {
    {"lipColour", "makeup_gray_lips_ipad.png", 378, 332, 31, &MakeUp::lipColour_, kShown.alpha(0)},
    {"lipstickBody", "lipsstick_btm.png", 380, 384, 60, &MakeUp::lipstickBody_, kHidden},
    {"lipstickBullet", "lipsstick_top.png", 380, 384, 60, &MakeUp::lipstickBullet_, kHidden},
    {"leftEyebrow", "makeup_eyebrows.png-01.png", 267, 583, 40, &MakeUp::leftEyebrow_, kShown.tintedWith(kBlack)},
    {"rightEyebrow", "makeup_eyebrows.png02.png", 478, 583, 40, &MakeUp::rightEyebrow_, kShown.tintedWith(kBlack)},
    {"leftEyebrowColour", "makeup_eyebrows.png-01.png", 267, 583, 40, &MakeUp::leftEyebrowColour_, kShown.alpha(0)},
    {"rightEyebrowColour", "makeup_eyebrows.png02.png", 478, 583, 40, &MakeUp::rightEyebrowColour_,
     kShown.alpha(0)},
    {"eyeShadowStick", "eyeshade_stick.png", 383, 614, 60, &MakeUp::eyeShadowStick_, kHidden},
    {"eyeShadowBrush", "eyeshade_brsh.png", 383, 614, 60, &MakeUp::eyeShadowBrush_, kHidden},
    {"leftLiner", "makeup_eyeline.png01.png", 258, 518, 41, &MakeUp::leftLiner_, kShown.tintedWith(kBlack)},
    {"rightLiner", "makeup_eyeline.png02.png", 488, 520, 41, &MakeUp::rightLiner_, kShown.tintedWith(kBlack)},
    {"leftLinerColour", "makeup_eyeline.png01.png", 258, 518, 41, &MakeUp::leftLinerColour_,
     kShown.tintedWith(kBlack).alpha(0)},
    {"rightLinerColour", "makeup_eyeline.png02.png", 488, 520, 41, &MakeUp::rightLinerColour_,
     kShown.tintedWith(kBlack).alpha(0)},
};
const ui::Row<MakeUp> MakeUp::kShadowAndLashTools[] = {
    {"leftEyeShadow", "makeup_eyeshade-copy-01.png", 258, 563, 30, &MakeUp::leftEyeShadow_, kShown.alpha(0)},
    {"rightEyeShadow", "makeup_eyeshade-copy-02.png", 480, 560, 30, &MakeUp::rightEyeShadow_, kShown.alpha(0)},
    {"lashBrush", "eyelash_brsh.png", 383, 604, 60, &MakeUp::lashBrush_, kHidden},
    {"lashWand", "eyelash_stick.png", 383, 604, 60, &MakeUp::lashWand_, kHidden},
};
const ui::Row<MakeUp> MakeUp::kEyesLipsAndHair[] = {
    {"blueEyes", "makeup_blue_eye_ball.png", 384, 513, 10, &MakeUp::blueEyes_},
    {"tintedEyes", "makeup_grey_eye_ball.png", 384, 515, 10, &MakeUp::tintedEyes_, kHidden},
    {"linerPen", "eyeliner_middle.png", 384, 603, 60, &MakeUp::linerPen_, kHidden.turned(-45)},
    {"linerTip", "eyeliner_top.png", 384, 603, 60, &MakeUp::linerTip_, kHidden.turned(-45)},
    {"lipsArea", "lips_orignal_makeup.png", 378, 332, 30, &MakeUp::lipsArea_},
    {"lipShine", "lips_white.png", 378, 333, 30, &MakeUp::lipShine_},
    // Made before the hair at the same z, so the hair falls over it.
    {"earring", "makeup_earring_char_1.png", 385, 496, 50, &MakeUp::earring_, kHidden},
    {"hair", "makeup_hair_1.png", 382, 515, 50, &MakeUp::hair_},
    {"leftCheek", "makeup_blush-01.png", 243, 420, 10, &MakeUp::leftCheek_, kShown.alpha(0)},
    {"rightCheek", "makeup_blush-02.png", 508, 420, 10, &MakeUp::rightCheek_, kShown.alpha(0)},
    {"shelf", "all_shelf.png", 384, 62, 50, &MakeUp::shelf_},
};
// The pencil, the brush and the two markers whose places the painting rules test.
const ui::Row<MakeUp> MakeUp::kHandTools[] = {
    {"eyebrowPencil", "eyebrow_stick.png", 384, 65, 50, &MakeUp::eyebrowPencil_, kHidden.turned(-45)},
    {"eyebrowPencilTip", "eyebrow_top.png", 384, 65, 50, &MakeUp::eyebrowPencilTip_, kHidden.turned(-45)},
    {"tipMarker", "Icon-Small.png", 384, 65, 50, &MakeUp::tipMarker_, kHidden},
    {"blushBrush", "blush_brush.png", 384, 65, 50, &MakeUp::blushBrush_, kHidden},
    {"lashTipMarker", "Icon-Small.png", 384, 65, 50, &MakeUp::lashTipMarker_, kHidden.mean(0.3f)},
};
// The bare face's black brows sit just above the heroine and below every
// make-up layer, so a brow painted over in full, whose base is then hidden,
// still has black under its colour.
const ui::Row<MakeUp> MakeUp::kFaceBrowsAndArrows[] = {
    {"leftFaceBrow", "makeup_eyebrows.png-01.png", 267, 583, 2, &MakeUp::leftFaceBrow_, kShown.tintedWith(kBlack)},
    {"rightFaceBrow", "makeup_eyebrows.png02.png", 478, 583, 2, &MakeUp::rightFaceBrow_, kShown.tintedWith(kBlack)},
    {"next", "merimaid_next.png", 710, 260, 50, &MakeUp::next_},
    {"previous", "merimaid_pre.png", 60, 260, 50, &MakeUp::previous_},
};

// Each category's panels open where their first item stands at the screen's
// left edge; the limit then brings their last item to the right edge.
const MakeUp::Category MakeUp::kCategories[] = {
    {100, "blush", "blush_method", "slider_blush_btn.png",
     {&MakeUp::blushSelect_, &MakeUp::blushSwatchA_, &MakeUp::blushSwatchB_}, {5137, 80}, 95, &MakeUp::blushSteps_},
    {200, "lipstick", "lipsstick_method", "slider_lipsstick_btn.png",
     {&MakeUp::lipstickSelect_, &MakeUp::lipstickSwatch_}, {4136, 90}, 75, &MakeUp::lipstickSteps_},
    {300, "eyeShadow", "eyeshadow_method", "slider_eyeshade_btn.png",
     {&MakeUp::eyeShadowSelect_, &MakeUp::eyeShadowSwatchA_, &MakeUp::eyeShadowSwatchB_}, {4634, 80}, 85,
     &MakeUp::eyeShadowSteps_},
    {400, "earrings", "earrings_method", "slider_earring_btn.png", {&MakeUp::earringSelect_}, {802, 40}, 8,
     &MakeUp::earringSteps_},
    {500, "eyeColour", "eyecolor_method", "slider_eyeball_btn.png",
     {&MakeUp::eyeColourSelect_, &MakeUp::eyeColourSwatch_}, {4186, 70}, 76, &MakeUp::eyeColourSteps_},
    {600, "eyebrows", "eyebraw_method", "slider_eyebrow_btn.png", {&MakeUp::eyebrowSelect_, &MakeUp::eyebrowSwatch_},
     {4210, 40}, 76, &MakeUp::eyebrowSteps_},
    {700, "hair", "hair_method", "slider_comb_btn.png", {&MakeUp::hairSelect_}, {850, 40}, 7, &MakeUp::hairSteps_},
    {800, "eyeliner", "eyeliner_method", "eyeliner_btn.png", {&MakeUp::linerSelect_, &MakeUp::linerSwatch_},
     {4099, 80}, 71, &MakeUp::linerSteps_},
    {900, "eyelashes", "eyelesh_method", "slider_eyelash_btn.png", {&MakeUp::lashSwatch_, &MakeUp::lashSelect_},
     {4234, 80}, 76, &MakeUp::lashSteps_},
};

namespace {

// Each heroine's own close-up and eye back. Until one is picked, the first.
const ui::HeroinePictures kHeroineArt[2] = {
    {"Characters- 1.png", "makeup_eye_back.png"},
    {"Characters-4.png", "makeup_eyeback_2.png"},
};
const ui::HeroinePictures& heroineArt() { return ui::forHeroine(kHeroineArt); }

// Lash n of each eye (n = 1..19), along the lid from the inner corner.
constexpr int kLashesPerEye = 19;
const eng::Vec2 kLeftLashes[kLashesPerEye] = {
    {289, 551}, {279, 553}, {271, 558}, {262, 556}, {252, 560}, {243, 558}, {236, 556}, {229, 553}, {221, 552},
    {212, 550}, {202, 546}, {195, 515}, {198, 507}, {204, 502}, {210, 499}, {216, 496}, {222, 491}, {227, 489},
    {233, 488},
};
const eng::Vec2 kRightLashes[kLashesPerEye] = {
    {454, 549}, {465, 553}, {474, 558}, {483, 555}, {492, 558}, {503, 557}, {515, 559}, {523, 557}, {531, 552},
    {541, 548}, {547, 543}, {550, 515}, {546, 505}, {539, 500}, {532, 497}, {526, 494}, {520, 490}, {514, 489},
    {508, 488},
};
constexpr int kLashZ = 40;
constexpr int kBubbleZ = 5;

constexpr float kStepPoints = 100;  // one arrow step, in design points
constexpr float kStepSeconds = 1;

}  // namespace

bool MakeUp::init() {
    if (!begin("MakeUp")) return false;
    // The table has more pictures than any other scene: start from a cache
    // that holds only what is still in use.
    eng::Director::get().purgeCachedData();
    setTouchEnabled(true);

    buildFace();
    close_ = ui::addButton(this, "close", "makeoverclose.png", 687, 430, 100, fit_, [this] { close(); });
    close_.menu->setVisible(false);
    buildCategoryRow();
    buildPanels();
    ui::addRows(this, this, kHandTools, fit_);
    ui::addRows(this, this, kFaceBrowsAndArrows, fit_);
    for (eng::Sprite* arrow : {next_, previous_}) arrow->setScale(fit_.mean(), fit_.sx);
    arrows_.bind(this, next_, previous_, fit_, [this] { next_btn_method(); }, [this] { pre_btn_method(); });
    buildFoldOutMenu({{"bath.png", ui::SceneId::Bath},
                      {"dressup.png", ui::SceneId::DressUp},
                      {"makeover.png", ui::SceneId::FacialSpa}});
    startbbl();
    handOnLook();  // a new table starts with the bare face
    return true;
}

void MakeUp::buildFace() {
    const ui::HeroinePictures& art = heroineArt();
    ui::addRow(this, this, kBackdrop, fit_);
    bubbles_ = ui::addBubbles(this, ui::kTwoColumns, ui::kLastThreeSmaller, kBubbleZ, fit_);
    heroine_ = ui::addSprite(this, "heroine", art.figure, {384, 512}, 0, kShown, fit_);
    ui::addRows(this, this, kBrowsAndLiners, fit_);
    buildLashes();
    ui::addRows(this, this, kShadowAndLashTools, fit_);
    eyeBack_ = ui::addSprite(this, "eyeBack", art.eyes, {384, 512}, 10, kShown, fit_);
    ui::addRows(this, this, kEyesLipsAndHair, fit_);
}

// Left lashes 1..19, then right ones, each black.
void MakeUp::buildLashes() {
    struct Eye {
        const char* side;
        const eng::Vec2* points;
        std::vector<eng::Sprite*> MakeUp::*lashes;
    };
    const Eye eyes[] = {{"left", kLeftLashes, &MakeUp::leftLashes_}, {"right", kRightLashes, &MakeUp::rightLashes_}};
    char name[32], picture[40];
    for (const Eye& eye : eyes)
        for (int n = 1; n <= kLashesPerEye; ++n) {
            std::snprintf(name, sizeof name, "%sLash%d", eye.side, n);
            std::snprintf(picture, sizeof picture, "makeup_%s_eye_lesh_%d.png", eye.side, n);
            ui::Look black = kShown.tintedWith(kBlack);
            (this->*eye.lashes).push_back(ui::addSprite(this, name, picture, eye.points[n - 1], kLashZ, black, fit_));
        }
}

void MakeUp::buildCategoryRow() {
    std::vector<eng::Ptr<eng::MenuItem>> buttons;
    for (int code : makeup::kCategoryRow) {
        const Category& c = *category(code);
        auto button = eng::MenuItemImage::create(c.button, c.button, [this, &c](eng::MenuItem*) { showCategory(c); });
        button->setName(c.action);
        button->setTag(c.code);
        button->setScale(fit_.sx, fit_.sy);
        buttons.push_back(button);
    }
    auto row = eng::Menu::create(buttons);
    row->setName("categoryRow");
    row->alignItemsHorizontally(0);
    row->setContentSize(eng::Size(makeup::kCategoryRowWidth * fit_.sx, makeup::kCategoryRowHeight * fit_.sy));
    addChild(row, kPanelZ);
    row->setPosition(fit_.at(makeup::kCategoryRowX, 0).x, fit_.H * makeup::kCategoryRowY);
    categoryRow_ = row.get();
}

void MakeUp::startbbl() { ui::startBubbles(bubbles_, ui::kTwoColumns, fit_); }

const MakeUp::Category* MakeUp::category(int code) const {
    for (const Category& c : kCategories)
        if (c.code == code) return &c;
    return nullptr;
}

// --- choosing what is on show -------------------------------------------------

void MakeUp::showCategory(const Category& c) {
    eng::log("%s", c.action);
    if (categoryOpen_ == 1) return;
    categoryOpen_ = 1;
    openCategory_ = c.code;
    close_.menu->setVisible(true);
    categoryRow_->setVisible(false);
    for (eng::Menu* MakeUp::*panel : c.panels)
        if (panel) (this->*panel)->setPosition(fit_.at(c.open));
}

void MakeUp::close() {
    eng::log("close");
    categoryOpen_ = 0;
    openCategory_ = 0;
    for (const Category& c : kCategories) this->*c.steps = 0;
    close_.menu->setVisible(false);
    categoryRow_->setVisible(true);
    parkPanels();
}

// --- the arrows -------------------------------------------------------------

void MakeUp::touchesBegan(const eng::TouchSet& touches) {
    if (!storeTouch(touches)) return;
    arrows_.pressAt(touchPoint_);
}

void MakeUp::onExit() {
    arrows_.release();
    ActivityLayer::onExit();
}

void MakeUp::next_btn_method() { scroll(+1); }

void MakeUp::pre_btn_method() { scroll(-1); }

// One step of whatever is on show, within 0..limit steps. Each step is a
// 1 s glide of 100 points; glides on one node add up, so a held arrow
// moves it 100 points per frame held, the last of them during the second
// after release.
void MakeUp::scroll(int direction) {
    const Category* c = category(openCategory_);
    int& steps = c ? this->*c->steps : rowSteps_;
    int limit = c ? c->limit : kCategoryRowLimit;
    steps += direction;
    if (steps > limit) {
        steps = limit;
        return;
    }
    if (steps < 0) {
        steps = 0;
        return;
    }
    eng::Vec2 by = fit_.offset(-kStepPoints * direction, 0);
    auto glide = [by](eng::Node* node) { node->runAction(eng::MoveTo::create(kStepSeconds, node->position() + by)); };
    if (!c) {
        glide(categoryRow_);
        return;
    }
    for (eng::Menu* MakeUp::*panel : c->panels)
        if (panel) glide(this->*panel);
}

// --- painting ----------------------------------------------------------------

// Every move drags the applicator in hand, which paints.
void MakeUp::touchesMoved(const eng::TouchSet& touches) {
    if (!storeTouch(touches)) return;
    const Applicator* a = applicatorOf(activeTool_);
    if (!a) return;
    (this->*a->paint)(touchPoint_);
    handOnLook();
}

// The release that chose an item keeps its applicator in hand; any other
// end of a touch puts it away.
void MakeUp::touchesEnded(const eng::TouchSet& touches) {
    arrows_.release();
    ActivityLayer::touchesEnded(touches);
    if (choiceRelease_) {
        choiceRelease_ = 0;
        return;
    }
    putAway();
}

// --- where the other entries lead ----------------------------------------------

// The wardrobe goes over the table, which waits underneath with everything on it.
void MakeUp::leave(ui::SceneId to) {
    if (to != ui::SceneId::DressUp) return ui::open(to);
    gameState.makup_id = 100;
    ui::push(ui::SceneId::DressUp);
}

// --- the dump -----------------------------------------------------------------

void MakeUp::describe(ui::SceneState& state) const {
    ActivityLayer::describe(state);
    state.codes("activeTool", activeTool_,
                {kNoTool, kBlushBrush, kEyeShadowBrush, kEyebrowPencil, kLinerPen, kLipstick, kLashWand});
    state.codes("openCategory", openCategory_, {0, 100, 200, 300, 400, 500, 600, 700, 800, 900});
    state.codes("categoryOpen", categoryOpen_, {0, 1});
    ui::SceneState& steps = state.group("scrollSteps");
    steps.range("row", rowSteps_, 0, kCategoryRowLimit);
    for (const Category& c : kCategories) steps.range(c.name, this->*c.steps, 0, c.limit);
    state.codes("leftEyebrowPainted", leftEyebrowPainted_, {0, 100});
    state.codes("rightEyebrowPainted", rightEyebrowPainted_, {0, 100});
    state.range("chosenLipstick", chosenLipstick_, 0, 30);
    state.range("chosenLash", chosenLash_, 0, 30);
    ui::SceneState& lash = state.group("lashColour");
    lash.range("r", lashColour_.r, 0, 255);
    lash.range("g", lashColour_.g, 0, 255);
    lash.range("b", lashColour_.b, 0, 255);
    state.codes("choiceRelease", choiceRelease_, {0, 1});
}
