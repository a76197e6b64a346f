// What choosing an item does. Each choice writes its tag to the shared game
// state for the wardrobe. Eye colour, earrings and hair change the face at
// once; the painted categories put their applicator in hand, tinted, and do
// nothing while it is already there.
#include <cstdio>

#include "engine/base/Log.h"
#include "makeup/MakeUpColours.h"
#include "makeup/MakeUp.h"
#include "services/GameState.h"

using Kind = palettes::Kind;
using makeup::showItems;
using makeup::write;

namespace {
constexpr eng::Color3B kNoColour{0, 0, 0};
}  // namespace

// The tools in hand and their tints, the panels the chosen item leaves and
// the items that come back; the liner's last item is never shown.
using M = MakeUp;
using G = GameState;
const M::Applicator M::kApplicators[] = {
    {kBlushBrush, Kind::Blush, &G::blush_synk_id, 1, &M::wipeBlush, &M::recolourCheeks,
     {&M::blushBrush_}, {&M::blushBrush_}, {}, 0, 0, &M::paintBlush, nullptr},
    {kLipstick, Kind::Lipstick, &G::lips_synk_id, 1, &M::wipeLips, &M::wipeLips,
     {&M::lipstickBody_, &M::lipstickBullet_}, {&M::lipColour_, &M::lipstickBullet_},
     {&M::lipstickSelect_, &M::lipstickSwatch_}, 1, 30, &M::paintLips, &M::putLipstickBack},
    {kEyeShadowBrush, Kind::EyeShadow, &G::eyeshadow_synk_id, 0, &M::wipeEyeShadow, nullptr,
     {&M::eyeShadowStick_, &M::eyeShadowBrush_}, {&M::eyeShadowStick_, &M::eyeShadowBrush_}, {}, 0, 0,
     &M::paintEyeShadow, nullptr},
    {kEyebrowPencil, Kind::Eyebrows, &G::eyebro_synk_id, 0, &M::wipeEyebrows, &M::keepPaintedBrows,
     {&M::eyebrowPencil_, &M::eyebrowPencilTip_},
     {&M::leftEyebrowColour_, &M::rightEyebrowColour_, &M::eyebrowPencilTip_},
     {&M::eyebrowSelect_, &M::eyebrowSwatch_}, 1, 30, &M::paintEyebrows, nullptr},
    {kLinerPen, Kind::Liner, &G::eyeliner_synk_id, 0, &M::wipeLiner, nullptr, {&M::linerPen_, &M::linerTip_},
     {&M::linerPen_, &M::linerTip_}, {&M::linerSelect_, &M::linerSwatch_}, 1, 29, &M::paintLiner, nullptr},
    {kLashWand, Kind::Lashes, &G::eyelash_synk_id, 0, &M::wipeLashes, &M::takeLash,
     {&M::lashWand_, &M::lashBrush_}, {&M::lashBrush_}, {&M::lashSelect_, &M::lashSwatch_}, 0, 0,
     &M::paintLashes, &M::putLashBack},
};

const M::Applicator* MakeUp::applicatorOf(int tool) const {
    for (const Applicator& a : kApplicators)
        if (a.tool == tool) return &a;
    return nullptr;
}

void MakeUp::choose(Choice action, int tag) {
    choiceRelease_ = 1;
    (this->*action)(tag);
    handOnLook();
}

void MakeUp::choose(const Applicator& a, int tag) {
    if (activeTool_ == a.tool) return;
    if (tag == a.bareTag) {
        (this->*a.wipe)(tag);
        gameState.*a.chosen = tag;
        return;
    }
    if (a.take) (this->*a.take)(tag);
    for (eng::Menu* MakeUp::*panel : a.panels)
        if (panel) showItems(this->*panel, tag, tag, false);
    for (eng::Sprite* MakeUp::*part : a.held)
        if (part) (this->*part)->setVisible(true);
    takeInHand(Tool(a.tool));
    gameState.*a.chosen = tag;
    eng::Color3B colour = palettes::colour(a.palette, tag);
    for (eng::Sprite* MakeUp::*part : a.tinted)
        if (part) (this->*part)->setColor(colour);
}

// One applicator at a time: one left in hand from another category (its
// touch may have ended on a menu that kept it) goes back with its items.
void MakeUp::takeInHand(Tool tool) {
    if (activeTool_ != kNoTool && activeTool_ != tool) putAway();
    activeTool_ = tool;
}

void MakeUp::blush_brush_method(int tag) { choose(*applicatorOf(kBlushBrush), tag); }
void MakeUp::lipstick_brush_method(int tag) { choose(*applicatorOf(kLipstick), tag); }
void MakeUp::eyeshodow_brush_method(int tag) { choose(*applicatorOf(kEyeShadowBrush), tag); }
void MakeUp::eyebro_brush_method(int tag) { choose(*applicatorOf(kEyebrowPencil), tag); }
void MakeUp::eyeliner_brush_method(int tag) { choose(*applicatorOf(kLinerPen), tag); }
void MakeUp::hair_lash_method(int tag) { choose(*applicatorOf(kLashWand), tag); }

// The bare cheeks put the brush away.
void MakeUp::wipeBlush(int) {
    leftCheek_->setOpacity(0);
    rightCheek_->setOpacity(0);
    blushBrush_->setVisible(false);
    takeInHand(kNoTool);
}

// The last four blushes also re-colour what is already on the cheeks.
void MakeUp::recolourCheeks(int tag) {
    if (tag < 27) return;
    eng::Color3B colour = palettes::colour(Kind::Blush, tag);
    leftCheek_->setColor(colour);
    rightCheek_->setColor(colour);
}

// Every choice wipes the lips, so a lipstick is always painted afresh.
void MakeUp::wipeLips(int tag) {
    lipColour_->setOpacity(0);
    chosenLipstick_ = tag;
}

void MakeUp::wipeEyeShadow(int) {
    leftEyeShadow_->setOpacity(0);
    rightEyeShadow_->setOpacity(0);
    write(makeup::kLeftEyeShadow, kNoColour);
    write(makeup::kRightEyeShadow, kNoColour);
}

void MakeUp::wipeEyebrows(int) {
    for (eng::Sprite* brow : {leftEyebrowColour_, rightEyebrowColour_}) brow->setOpacity(0);
    for (eng::Sprite* brow : {leftEyebrowColour_, rightEyebrowColour_, leftEyebrow_, rightEyebrow_})
        brow->setColor(kNoColour);
    write(makeup::kRightEyebrow, kNoColour);
    write(makeup::kLeftEyebrow, kNoColour);
}

// A side painted with the colour in hand keeps it on its base brow, and in
// the shared state; the new colour then starts from nothing on both sides.
void MakeUp::keepPaintedBrows(int) {
    if (leftEyebrowPainted_ == 100) {
        leftEyebrow_->setColor(leftEyebrowColour_->color());
        write(makeup::kLeftEyebrow, leftEyebrow_->color());
    }
    if (rightEyebrowPainted_ == 100) {
        rightEyebrow_->setColor(rightEyebrowColour_->color());
        write(makeup::kRightEyebrow, rightEyebrow_->color());
    }
    leftEyebrowPainted_ = rightEyebrowPainted_ = 0;
    leftEyebrow_->setVisible(true);
    rightEyebrow_->setVisible(true);
    leftEyebrowColour_->setOpacity(0);
    rightEyebrowColour_->setOpacity(0);
}

void MakeUp::wipeLiner(int) {
    leftLiner_->setColor(kNoColour);
    rightLiner_->setColor(kNoColour);
    leftLinerColour_->setOpacity(0);
    rightLinerColour_->setOpacity(0);
}

void MakeUp::wipeLashes(int) {
    for (size_t n = 0; n < leftLashes_.size(); ++n) {
        leftLashes_[n]->setColor(kNoColour);
        rightLashes_[n]->setColor(kNoColour);
    }
}

// The brush shows the colour in hand before the first stroke.
void MakeUp::takeLash(int tag) {
    chosenLash_ = tag;
    lashColour_ = palettes::colour(Kind::Lashes, tag);
}

void MakeUp::eyeball_brush_method(int tag) {
    blueEyes_->setVisible(tag == 0);
    tintedEyes_->setVisible(tag != 0);
    gameState.eyeball_synk_id = tag;
    if (tag != 0) tintedEyes_->setColor(palettes::colour(Kind::EyeColour, tag));
}

void MakeUp::earing_brush_method(int tag) {
    gameState.earring_synk_id = tag;
    if (tag == 0) {
        earring_->setVisible(false);
        return;
    }
    char picture[40];
    std::snprintf(picture, sizeof picture, "makeup_earring_char_%d.png", tag);
    earring_->setPicture(picture);
    earring_->setVisible(true);
}

void MakeUp::hair_brush_method(int tag) {
    eng::log("tag=%d", tag);
    gameState.hair_synk_id = tag;
    char picture[32];
    std::snprintf(picture, sizeof picture, "makeup_hair_%d.png", tag);
    hair_->setVisible(true);
    hair_->setPicture(picture);
    hair_->setScale(fit_.sx, fit_.sy);
}

// The chosen item comes back to its panels with the applicator's return.
void MakeUp::putAway() {
    const Applicator* a = applicatorOf(activeTool_);
    if (!a) return;
    if (a->putBack) (this->*a->putBack)();
    if (a->backFirst)
        for (eng::Menu* MakeUp::*panel : a->panels)
            if (panel) showItems(this->*panel, a->backFirst, a->backLast, true);
    for (eng::Sprite* MakeUp::*part : a->held)
        if (part) (this->*part)->setVisible(false);
    activeTool_ = kNoTool;
}

void MakeUp::putLipstickBack() {
    eng::log("lips_int=%d", chosenLipstick_);
    chosenLipstick_ = 0;
}

// Only the lash chosen left its panels.
void MakeUp::putLashBack() {
    showItems(lashSelect_, chosenLash_, chosenLash_, true);
    showItems(lashSwatch_, chosenLash_, chosenLash_, true);
    chosenLash_ = 0;
}
