// What choosing an item does. Each choice writes its tag to the shared game
// state for the wardrobe. Eye colour, earrings and hair change the face at
// once; the painted categories put their applicator in hand, tinted, and do
// nothing while it is already there.
#include <cstdio>

#include "engine/base/Log.h"
#include "makeup/MakeUpColours.h"
#include "makeup/MakeUpTables.h"
#include "services/GameState.h"

using Kind = palettes::Kind;
using makeup::write;

namespace {
constexpr eng::Color3B kNoColour{0, 0, 0};
}  // namespace

void MakeUp::choose(Choice action, int tag) {
    choiceRelease_ = 1;
    (this->*action)(tag);
    handOnLook();
}

// One applicator at a time: one left in hand from another category (its
// touch may have ended on a menu that kept it) goes back with its items.
void MakeUp::takeInHand(Tool tool) {
    if (activeTool_ != kNoTool && activeTool_ != tool) putAway();
    activeTool_ = tool;
}

void MakeUp::blush_brush_method(int tag) {
    if (activeTool_ == kBlushBrush) return;
    if (tag == 1) {
        leftCheek_->setOpacity(0);
        rightCheek_->setOpacity(0);
        blushBrush_->setVisible(false);
        takeInHand(kNoTool);
        gameState.blush_synk_id = 1;
        return;
    }
    gameState.blush_synk_id = tag;
    blushBrush_->setVisible(true);
    takeInHand(kBlushBrush);
    eng::Color3B colour = palettes::colour(Kind::Blush, tag);
    blushBrush_->setColor(colour);
    // The last four blushes also re-colour what is already on the cheeks.
    if (tag >= 27) {
        leftCheek_->setColor(colour);
        rightCheek_->setColor(colour);
    }
}

// Every choice wipes the lips, so a lipstick is always painted afresh.
void MakeUp::lipstick_brush_method(int tag) {
    if (activeTool_ == kLipstick) return;
    lipColour_->setOpacity(0);
    chosenLipstick_ = tag;
    if (tag == 1) {
        gameState.lips_synk_id = 1;
        return;
    }
    takeInHand(kLipstick);
    showItems(lipstickSelect_, tag, tag, false);
    showItems(lipstickSwatch_, tag, tag, false);
    lipstickBody_->setVisible(true);
    lipstickBullet_->setVisible(true);
    gameState.lips_synk_id = tag;
    eng::Color3B colour = palettes::colour(Kind::Lipstick, tag);
    lipColour_->setColor(colour);
    lipstickBullet_->setColor(colour);
}

void MakeUp::eyeshodow_brush_method(int tag) {
    if (activeTool_ == kEyeShadowBrush) return;
    if (tag == 0) {
        leftEyeShadow_->setOpacity(0);
        rightEyeShadow_->setOpacity(0);
        gameState.eyeshadow_synk_id = 0;
        write(makeup::kLeftEyeShadow, kNoColour);
        write(makeup::kRightEyeShadow, kNoColour);
        return;
    }
    eyeShadowStick_->setVisible(true);
    eyeShadowBrush_->setVisible(true);
    takeInHand(kEyeShadowBrush);
    gameState.eyeshadow_synk_id = tag;
    eng::Color3B colour = palettes::colour(Kind::EyeShadow, tag);
    eyeShadowStick_->setColor(colour);
    eyeShadowBrush_->setColor(colour);
}

// A side painted with the colour in hand keeps it on its base brow, and in
// the shared state; the new colour then starts from nothing on both sides.
void MakeUp::eyebro_brush_method(int tag) {
    if (activeTool_ == kEyebrowPencil) return;
    if (tag == 0) {
        for (eng::Sprite* brow : {leftEyebrowColour_, rightEyebrowColour_}) brow->setOpacity(0);
        for (eng::Sprite* brow : {leftEyebrowColour_, rightEyebrowColour_, leftEyebrow_, rightEyebrow_})
            brow->setColor(kNoColour);
        gameState.eyebro_synk_id = 0;
        write(makeup::kRightEyebrow, kNoColour);
        write(makeup::kLeftEyebrow, kNoColour);
        return;
    }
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
    showItems(eyebrowSelect_, tag, tag, false);
    showItems(eyebrowSwatch_, tag, tag, false);
    eyebrowPencil_->setVisible(true);
    eyebrowPencilTip_->setVisible(true);
    takeInHand(kEyebrowPencil);
    gameState.eyebro_synk_id = tag;
    eng::Color3B colour = palettes::colour(Kind::Eyebrows, tag);
    for (eng::Sprite* s : {leftEyebrowColour_, rightEyebrowColour_, eyebrowPencilTip_}) s->setColor(colour);
}

void MakeUp::eyeliner_brush_method(int tag) {
    if (activeTool_ == kLinerPen) return;
    if (tag == 0) {
        leftLiner_->setColor(kNoColour);
        rightLiner_->setColor(kNoColour);
        leftLinerColour_->setOpacity(0);
        rightLinerColour_->setOpacity(0);
        gameState.eyeliner_synk_id = 0;
        return;
    }
    linerPen_->setVisible(true);
    linerTip_->setVisible(true);
    showItems(linerSelect_, tag, tag, false);
    showItems(linerSwatch_, tag, tag, false);
    takeInHand(kLinerPen);
    gameState.eyeliner_synk_id = tag;
    eng::Color3B colour = palettes::colour(Kind::Liner, tag);
    linerPen_->setColor(colour);
    linerTip_->setColor(colour);
}

void MakeUp::hair_lash_method(int tag) {
    if (activeTool_ == kLashWand) return;
    if (tag == 0) {
        for (int n = 0; n < int(leftLashes_.size()); ++n) {
            leftLashes_[size_t(n)]->setColor(kNoColour);
            rightLashes_[size_t(n)]->setColor(kNoColour);
        }
        gameState.eyelash_synk_id = 0;
        return;
    }
    chosenLash_ = tag;
    lashWand_->setVisible(true);
    lashBrush_->setVisible(true);
    takeInHand(kLashWand);
    showItems(lashSelect_, tag, tag, false);
    showItems(lashSwatch_, tag, tag, false);
    gameState.eyelash_synk_id = tag;
    lashColour_ = palettes::colour(Kind::Lashes, tag);
    lashBrush_->setColor(lashColour_);  // shows the colour in hand before the first stroke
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
