// The cream treatments: a cream from the tray lays out its brush, towel and
// shower; the brush paints its mask on, the shower rinses it off and takes
// the cream's layer of dirt with it, leaving drops that the towel dries. The
// close button puts the tray back and shows the cleaner face.
#include "spa/wedding_makeover.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace {
using W = wedding_makeover;

// Where a treatment lays its tools out along the bottom edge; the shower
// hangs partly below it.
const eng::Vec2 kBrushAt{172, 101}, kTowelAt{434, 59}, kShowerAt{652, -190}, kCloseAt{714, 419};
constexpr ui::OutOfSight kWaterPutAway{384, 50000};
// The finger holds the shower by its grip, 100 above the picture's centre;
// the water comes out of the head, 130 left of and 180 above the finger,
// and the blue cream's probe lies straight below the head, where it falls.
const eng::Vec2 kWaterFromFinger{-130, 180}, kShowerFromFinger{0, -100}, kProbeFromFinger{-130, -100};

// The mask thickens by 3 a brush stroke and sets at full strength past 240;
// the rinse thins it by 3 a move.
constexpr int kPaintStep = 3, kPaintFull = 240, kRinseStep = 3;
// Above this height the shower rinses nothing and the move ends there.
constexpr float kRinseLine = 390;
// Drops grow by 1 a rinse move once the mask is off, and set past 250; the
// towel dries them by 3 a move, and below 16 they are gone.
constexpr int kDropFull = 250, kDryStep = 3, kDrySnap = 16;

}  // namespace

const W::Cream W::kCreams[kCreamCount] = {
    {kBlue, "blue", "blue_cream_brush.png", true, "blue_mask.png", &W::dirt4_, "mask1 shower down opacity"},
    {kFoundation, "foundation", "foundation brush.png", false, "pink_mask.png", &W::dirt1_,
     "mask2 shower down opacity"},
    {kRed, "red", "red-brush.png", false, "red_mask.png", &W::dirt3_, "mask3 shower down opacity"},
    {kGreen, "green", "green_cream_brush.png", true, "green_mask.png", &W::dirt2_, "mask4 shower down opacity"},
};

const W::Cream* W::creamOf(int code) const {
    for (const Cream& c : kCreams)
        if (c.code == code) return &c;
    return nullptr;
}

// The first cream, in tray order, whose tool of that kind holds the touch point.
const W::Cream* W::creamUnderTouch(CreamTool tool) const {
    for (const Cream& c : kCreams)
        if ((kitOf(c).*tool)->boundingBox().containsPoint(touchPoint_)) return &c;
    return nullptr;
}

void W::bluemask_cream1() { startTreatment(*creamOf(kBlue)); }
void W::foundation_cream2() { startTreatment(*creamOf(kFoundation)); }
void W::redmask_cream3() { startTreatment(*creamOf(kRed)); }
void W::greenmask_cream4() { startTreatment(*creamOf(kGreen)); }

// The mask keeps its opacity: it is 0 on entry and after every close.
void W::startTreatment(const Cream& cream) {
    if (cream.code == kBlue) eng::TextureCache::get().removeUnusedTextures();
    nextArrow_->setVisible(false);
    previousArrow_->setVisible(false);
    tray_->setVisible(false);
    putCucumbersAway();
    for (const Cream& other : kCreams)
        if (&other != &cream) buttonOf(other)->setEnabled(false);
    close_->setPosition(fit_.at(kCloseAt));
    const CreamKit& kit = kitOf(cream);
    Sprite* brush = kit.brush;
    brush->setPosition(fit_.at(kBrushAt));
    kit.towel->setPosition(fit_.at(kTowelAt));
    kit.shower->setPosition(fit_.at(kShowerAt));
    if (cream.brushTurns) brush->runAction(eng::RotateTo::create(0.5f, 90));
    creamMask_->setPicture(cream.mask);
    reset();
}

// A tool still in another finger goes back first: it belongs to the
// treatment that ends.
void W::closeTreatment() {
    putCreamToolsBack();
    reset();
    nextArrow_->setVisible(true);
    previousArrow_->setVisible(true);
    putCucumbersAway();
    tray_->setVisible(true);
    kParked.put(close_, fit_);
    for (const CreamKit& kit : creams_)
        for (Sprite* tool : {kit.brush, kit.towel, kit.shower}) kParked.put(tool, fit_);
    for (const Cream& c : kCreams) buttonOf(c)->setEnabled(true);
    for (Sprite* drop : drops_) drop->setOpacity(0);
    creamMask_->setOpacity(0);
}

// The close button, then a brush, a shower and a towel: each is looked for
// whatever the others found. Picking a brush up wipes the mask off. The
// shower is the one tool that changes what the snapshot covers: it is drawn
// as the shower is picked up, not in the first frame of the spray.
void W::pickUpCreamTools() {
    if (close_->boundingBox().containsPoint(touchPoint_)) closeTreatment();
    if (const Cream* c = creamUnderTouch(&CreamKit::brush)) {
        creamMask_->setOpacity(0);
        brushCream_ = lastBrushCream_ = c->code;
    }
    if (const Cream* c = creamUnderTouch(&CreamKit::shower)) {
        showerCream_ = c->code;
        snapshot_->hold();
    }
    if (const Cream* c = creamUnderTouch(&CreamKit::towel)) towelCream_ = c->code;
}

// The brush paints where it was before this move, then follows the finger.
void W::paint() {
    const Cream* cream = creamOf(brushCream_);
    if (!cream) return;
    Sprite* brush = kitOf(*cream).brush;
    if (creamMask_->boundingBox().containsPoint(brush->position())) {
        int o = creamMask_->opacity();
        creamMask_->setOpacity(uint8_t(o < kPaintFull ? o + kPaintStep : 255));
    }
    brush->setPosition(touchPoint_);
}

void W::dry() {
    const Cream* cream = creamOf(towelCream_);
    if (!cream) return;
    kitOf(*cream).towel->setVisible(false);
    Sprite* moving = kitOf(*cream).movingTowel;
    moving->setVisible(true);
    moving->setPosition(touchPoint_);
    dryDrops();
}

bool W::moveShower() {
    const Cream* cream = creamOf(showerCream_);
    if (!cream) return true;
    lastShowerCream_ = cream->code;
    if (touchPoint_.y > kRinseLine * fit_.sy) return false;
    showerWater_->setPosition(fromTouch(kWaterFromFinger.x, kWaterFromFinger.y));
    kitOf(*cream).shower->setPosition(fromTouch(kShowerFromFinger.x, kShowerFromFinger.y));
    if (cream->code == kBlue) showerProbe_->setPosition(fromTouch(kProbeFromFinger.x, kProbeFromFinger.y));
    return true;
}

// Only the shower of the cream last brushed on rinses; the blue one only
// where its probe meets the mask. Once the mask is off the cream's dirt goes
// and every further move raises the drops.
void W::rinse() {
    const Cream* cream = creamOf(showerCream_);
    if (!cream || lastBrushCream_ != cream->code) return;
    if (cream->code == kBlue && !showerProbe_->boundingBox().intersectsRect(creamMask_->boundingBox())) return;
    eng::log("%s", cream->rinseLog);
    snapshot_->hold();  // it keeps showing the dirt the rinse takes away
    Sprite* dirt = this->*cream->dirt;
    dirt->setOpacity(0);
    if (creamMask_->opacity() != 0) {
        creamMask_->setOpacity(uint8_t(std::max(0, creamMask_->opacity() - kRinseStep)));
        return;
    }
    brushCream_ = kNoCream;
    kParked.put(dirt, fit_);
    creamMask_->setOpacity(0);
    raiseDrops();
}

void W::raiseDrops() {
    for (Sprite* drop : drops_) {
        int o = drop->opacity();
        drop->setOpacity(uint8_t(o < kDropFull ? o + 1 : 255));
    }
}

// The towel that dries is the one of the cream still brushed or last
// showered, which need not be the one in the hand.
void W::dryDrops() {
    const Cream* cream = nullptr;
    for (const Cream& c : kCreams)
        if (c.code == brushCream_ || c.code == lastShowerCream_) {
            cream = &c;
            break;
        }
    if (!cream) return;
    const eng::Rect towel = kitOf(*cream).movingTowel->boundingBox();
    for (Sprite* drop : drops_) {
        if (!drop->boundingBox().intersectsRect(towel)) continue;
        int o = drop->opacity();
        drop->setOpacity(uint8_t(o < kDrySnap ? 0 : o - kDryStep));
    }
}

// Every tool in hand goes back; the brushes keep their turn.
void W::putCreamToolsBack() {
    if (const Cream* c = creamOf(brushCream_)) {
        kitOf(*c).brush->setPosition(fit_.at(kBrushAt));
        brushCream_ = kNoCream;
    }
    if (const Cream* c = creamOf(showerCream_)) {
        kWaterPutAway.put(showerWater_, fit_);
        kitOf(*c).shower->setPosition(fit_.at(kShowerAt));
        showerCream_ = kNoCream;
    }
    if (const Cream* c = creamOf(towelCream_)) {
        kAway.put(kitOf(*c).movingTowel, fit_);
        kitOf(*c).towel->setVisible(true);
        towelCream_ = kNoCream;
    }
}
