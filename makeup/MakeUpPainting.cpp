// Painting with the applicator in hand. Every move drags it to the finger;
// where its painting point lies over a part of the face, that part's colour
// layer grows one step more opaque, in the applicator's colour, and the side
// hands its colour to the wardrobe. The end of the next touch puts it away.
#include <algorithm>

#include "engine/base/Log.h"
#include "makeup/MakeUpColours.h"
#include "makeup/MakeUpTables.h"

using namespace makeup;

namespace {

// A layer grows by `step` up to 240, then fills at once.
void stepOpacity(eng::Sprite* layer, int step) {
    int o = layer->opacity();
    layer->setOpacity(uint8_t(o < 240 ? std::min(o + step, 255) : 255));
}

// Paints `layer` one step where `at` lies over it, and hands its colour on.
void rub(eng::Sprite* layer, eng::Vec2 at, int step, eng::Color3B colour, const SharedColour& shared) {
    if (!layer->boundingBox().containsPoint(at)) return;
    stepOpacity(layer, step);
    layer->setColor(colour);
    write(shared, layer->color());
}

constexpr int kSoftStep = 3;     // blush, eye shadow, liner: 81 strokes to full
constexpr int kLipstickStep = 30;  // 9 strokes
constexpr int kPencilStep = 50;    // 6 strokes

}  // namespace

void MakeUp::touchesMoved(const eng::TouchSet& touches) {
    if (!storeTouch(touches)) return;
    switch (activeTool_) {
        case kBlushBrush: paintBlush(touchPoint_); break;
        case kEyeShadowBrush: paintEyeShadow(touchPoint_); break;
        case kEyebrowPencil: paintEyebrows(touchPoint_); break;
        case kLinerPen: paintLiner(touchPoint_); break;
        case kLipstick: paintLips(touchPoint_); break;
        case kLashWand: paintLashes(touchPoint_); break;
        default: return;
    }
    handOnLook();
}

void MakeUp::paintBlush(eng::Vec2 p) {
    blushBrush_->setPosition(p);
    rub(leftCheek_, p, kSoftStep, blushBrush_->color(), kLeftBlush);
    rub(rightCheek_, p, kSoftStep, blushBrush_->color(), kRightBlush);
}

void MakeUp::paintEyeShadow(eng::Vec2 p) {
    eyeShadowStick_->setPosition(p);
    eyeShadowBrush_->setPosition(p);
    rub(leftEyeShadow_, p, kSoftStep, eyeShadowBrush_->color(), kLeftEyeShadow);
    rub(rightEyeShadow_, p, kSoftStep, eyeShadowBrush_->color(), kRightEyeShadow);
}

// The pencil is held tilted; its point is up and to the left of the finger.
// A brow painted in full hides its base, leaving the colour over the bare
// face's black brow.
void MakeUp::paintEyebrows(eng::Vec2 p) {
    eyebrowPencil_->setPosition(p);
    eyebrowPencilTip_->setPosition(p);
    tipMarker_->setPosition(p + fit_.offset(-50, 50));
    struct Side {
        eng::Sprite* colour;
        eng::Sprite* base;
        int& painted;
        const SharedColour& shared;
    };
    for (const Side& side : {Side{leftEyebrowColour_, leftEyebrow_, leftEyebrowPainted_, kLeftEyebrow},
                             Side{rightEyebrowColour_, rightEyebrow_, rightEyebrowPainted_, kRightEyebrow}}) {
        if (!side.colour->boundingBox().containsPoint(tipMarker_->position())) continue;
        side.painted = 100;
        write(side.shared, side.colour->color());
        if (side.colour->opacity() >= 240) side.base->setVisible(false);
        stepOpacity(side.colour, kPencilStep);
    }
}

// The wardrobe names the liners the other way round: the liner on the
// screen's right is its left one.
void MakeUp::paintLiner(eng::Vec2 p) {
    linerPen_->setPosition(p);
    linerTip_->setPosition(p);
    tipMarker_->setPosition(p + fit_.offset(-50, 50));
    eng::Vec2 point = tipMarker_->position();
    rub(rightLinerColour_, point, kSoftStep, linerPen_->color(), kLeftLiner);
    rub(leftLinerColour_, point, kSoftStep, linerPen_->color(), kRightLiner);
}

// The lips take the colour chosen with the lipstick; nothing is handed on,
// since the wardrobe knows the lipstick by its number.
void MakeUp::paintLips(eng::Vec2 p) {
    lipstickBody_->setPosition(p);
    lipstickBullet_->setPosition(p);
    if (lipsArea_->boundingBox().containsPoint(p)) stepOpacity(lipColour_, kLipstickStep);
}

// The wand's brush touches the lashes above and left of the finger; every
// lash it meets takes the colour at once.
void MakeUp::paintLashes(eng::Vec2 p) {
    lashBrush_->setColor(lashColour_);
    lashWand_->setPosition(p);
    lashBrush_->setPosition(p);
    lashTipMarker_->setPosition(p + fit_.offset(-20, 70));
    eng::Rect brush = lashTipMarker_->boundingBox();
    auto paint = [&](const std::vector<eng::Sprite*>& lashes, const SharedColour& shared) {
        for (eng::Sprite* lash : lashes) {
            if (!brush.intersectsRect(lash->boundingBox())) continue;
            lash->setVisible(true);
            lash->setColor(lashColour_);
            write(shared, lashColour_);
        }
    };
    paint(rightLashes_, kRightLashes);
    paint(leftLashes_, kLeftLashes);
}

// The release that chose an item keeps its applicator in hand; any other
// end of a touch puts it away.
void MakeUp::touchesEnded(const eng::TouchSet& touches) {
    releaseArrows();
    ActivityLayer::touchesEnded(touches);
    if (choiceRelease_) {
        choiceRelease_ = 0;
        return;
    }
    putAway();
}

// The chosen item comes back to its panels with the applicator's return.
void MakeUp::putAway() {
    switch (activeTool_) {
        case kBlushBrush: blushBrush_->setVisible(false); break;
        case kEyeShadowBrush:
            eyeShadowStick_->setVisible(false);
            eyeShadowBrush_->setVisible(false);
            break;
        case kEyebrowPencil:
            showItems(eyebrowSelect_, 1, 30, true);
            showItems(eyebrowSwatch_, 1, 30, true);
            eyebrowPencil_->setVisible(false);
            eyebrowPencilTip_->setVisible(false);
            break;
        case kLinerPen:  // the last liner is never shown
            showItems(linerSelect_, 1, 29, true);
            showItems(linerSwatch_, 1, 29, true);
            linerPen_->setVisible(false);
            linerTip_->setVisible(false);
            break;
        case kLipstick:
            eng::log("lips_int=%d", chosenLipstick_);
            showItems(lipstickSelect_, 1, 30, true);
            showItems(lipstickSwatch_, 1, 30, true);
            lipstickBody_->setVisible(false);
            lipstickBullet_->setVisible(false);
            chosenLipstick_ = 0;
            break;
        case kLashWand:
            showItems(lashSelect_, chosenLash_, chosenLash_, true);
            showItems(lashSwatch_, chosenLash_, chosenLash_, true);
            lashWand_->setVisible(false);
            lashBrush_->setVisible(false);
            chosenLash_ = 0;
            break;
        default: return;
    }
    activeTool_ = kNoTool;
}
