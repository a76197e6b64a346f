// The bath's play: picking a tool up, working with it, putting it back, and
// the tap. Rubbing is progress in the bubbles' and drops' opacity, one step
// per reported move.
#include "bath/BathAnimations.h"
#include "bath/BathView.h"
#include "engine/actions/Action.h"

namespace {

// The held tool decides a move or an end: the first of these that is held.
template <class Scene>
struct HeldTool {
    int Scene::*state;
    void (Scene::*rule)();
};
template <class Scene, size_t N>
const HeldTool<Scene>* firstHeld(const Scene* scene, const HeldTool<Scene> (&tools)[N]) {
    for (const HeldTool<Scene>& t : tools)
        if (scene->*t.state == Scene::kHeld) return &t;
    return nullptr;
}

// The brush raises a bubble two steps a move, and a nearly full one to full.
constexpr int kBrushStep = 2, kNearlyFull = 240;
// The towel and the shower take three steps off; what is fainter than this goes at once.
constexpr int kRubStep = 3, kFaint = 16;
// Drops left on her when the shower goes back.
constexpr uint8_t kWet = 244;
// The shower sprays only from this design height up, over her head.
constexpr float kShowerLine = 568;
// Where the pours happen: the bottle over her head, the cream over the tub.
const eng::Vec2 kShampooPourAt{321, 804}, kCreamPourAt{358, 228};
constexpr float kTilt = 45, kTiltSeconds = 0.2f, kPourDelay = 0.3f;
// The finger holds the shower by its head: the picture hangs above and left
// of the finger, and the spray leaves the nozzle just below it.
const eng::Vec2 kShowerGrip{-54, 212}, kSprayOffset{-6, -30};

void raise(eng::Sprite* s) { s->setOpacity(uint8_t(s->opacity() < kNearlyFull ? s->opacity() + kBrushStep : 255)); }

// True when it was faint and went.
bool rub(eng::Sprite* s) {
    if (s->opacity() < kFaint) {
        s->setOpacity(0);
        return true;
    }
    s->setOpacity(uint8_t(s->opacity() - kRubStep));
    return false;
}

void swap(eng::Sprite* hide, eng::Sprite* show) {
    hide->setVisible(false);
    show->setVisible(true);
}

// The tool in hand goes where it lies, out of sight, ready for the next pick-up.
void backInPlace(eng::Sprite* inHand, eng::Sprite* lying) {
    swap(inHand, lying);
    inHand->setPosition(lying->position());
}

}  // namespace

// --- touch-began: the first box that holds the point ----------------------

void BathView::touchesBegan(const eng::TouchSet& touches) {
    if (!storeTouch(touches)) return;
    ui::firstHit(this, touchPoint_,
                 {
                     {tapKnob_, &BathView::toggleTap},
                     {bowlOnShelf_, &BathView::pickUpBowl},
                     {shampooOnShelf_, &BathView::pickUpShampoo},
                     {creamOnShelf_, &BathView::pickUpCream},
                     {brushOnShelf_, &BathView::pickUpBrush},
                     {towelOnShelf_, &BathView::pickUpTowel},
                     {showerOnWall_, &BathView::pickUpShower},
                 });
}

// The tub fills, and its waves start, only the first time in a visit; both
// keep going when the tap is closed.
void BathView::toggleTap() {
    tapKnob_->stopAllActions();  // a quick second touch turns the knob straight back
    if (tapState_ == kTapClosed) {
        bath::play(tapKnob_, bath::kKnobOpening);
        tapWater_->setVisible(true);
        bath::play(tapWater_, bath::kTapWater);
        if (tubFilled_ != kFilled) {
            bath::play(tubWater_, bath::kTubFilling);
            scheduleOnce("waterwawanim", [this](float) { waterwawanim(); }, bath::kWavesDelay);
        }
        tubFilled_ = kFilled;
        tapState_ = kTapRunning;
    } else {
        tapWater_->setVisible(false);
        tapWater_->stopAllActions();
        bath::play(tapKnob_, bath::kKnobClosing);
        tapState_ = kTapClosed;
    }
}

// Taking the bowl takes the petals out of the tub until it is put back.
void BathView::pickUpBowl() {
    petalsInHand_->setPosition(bowlOnShelf_->position());
    tubPetals_->setVisible(false);
    bowlBack_->setVisible(true);
    bowlFront_->setVisible(true);
    petalsInHand_->setVisible(true);
    bowlOnShelf_->setVisible(false);
    bowlState_ = kHeld;
}

void BathView::pickUpShampoo() {
    shampooInHand_->setPosition(shampooOnShelf_->position());
    shampooState_ = kHeld;
    swap(shampooOnShelf_, shampooInHand_);
}

// A new pour of cream starts from a tub without foam.
void BathView::pickUpCream() {
    creamInHand_->setPosition(creamOnShelf_->position());
    creamState_ = kHeld;
    swap(creamOnShelf_, creamInHand_);
    tubFoam_->setVisible(false);
}

// The brush takes over from the lathered hair the shampoo left.
void BathView::pickUpBrush() {
    brushInHand_->setPosition(brushOnShelf_->position());
    brushState_ = kHeld;
    swap(brushOnShelf_, brushInHand_);
    shampooPour_->setVisible(false);
}

void BathView::pickUpTowel() {
    towelInHand_->setPosition(towelOnShelf_->position());
    towelState_ = kHeld;
    swap(towelOnShelf_, towelInHand_);
}

void BathView::pickUpShower() {
    showerInHand_->setPosition(touchPoint_ + fit_.offset(kShowerGrip.x, kShowerGrip.y));
    showerState_ = kHeld;
    swap(showerOnWall_, showerInHand_);
}

// --- touch-moved: the held tool works --------------------------------------

void BathView::touchesMoved(const eng::TouchSet& touches) {
    if (!storeTouch(touches)) return;
    static const HeldTool<BathView> tools[] = {
        {&BathView::bowlState_, &BathView::carryPetals},   {&BathView::shampooState_, &BathView::carryShampoo},
        {&BathView::creamState_, &BathView::carryCream},   {&BathView::brushState_, &BathView::brushHair},
        {&BathView::towelState_, &BathView::towelOff},     {&BathView::showerState_, &BathView::rinse},
    };
    if (const HeldTool<BathView>* t = firstHeld(this, tools)) (this->*t->rule)();
}

// The bowl's halves stay on the shelf; only the petals travel.
void BathView::carryPetals() { petalsInHand_->setPosition(touchPoint_); }

// Reaching the head tilts the bottle over it and pours; touches wait until
// the pour is over.
void BathView::carryShampoo() {
    if (!carryToTarget(shampooInHand_, headTarget_, kShampooPourAt)) return;
    shampooState_ = kDone;
    putBackHeld(true);  // a tool in another finger would lose its lift while touches are off
    scheduleOnce("shampooAnimation", [this](float) { shampooAnimation(); }, kPourDelay);
}

void BathView::carryCream() {
    if (!carryToTarget(creamInHand_, tubTarget_, kCreamPourAt)) return;
    creamState_ = kDone;
    putBackHeld(true);
    scheduleOnce("creamAnimation", [this](float) { creamAnimation(); }, kPourDelay);
}

// The tool follows the finger until its box meets the target's; then it
// stands tilted at its pouring place and touches are off. True then.
bool BathView::carryToTarget(eng::Sprite* tool, const eng::Sprite* target, eng::Vec2 pourAt) {
    if (!tool->boundingBox().intersectsRect(target->boundingBox())) {
        tool->setPosition(touchPoint_);
        return false;
    }
    tool->setPosition(fit_.at(pourAt));
    tool->runAction(eng::RotateTo::create(kTiltSeconds, kTilt));
    setTouchEnabled(false);
    return true;
}

// Only lathered hair foams up.
void BathView::brushHair() {
    brushInHand_->setPosition(touchPoint_);
    if (bubbleState_ != kLather) return;
    for (eng::Sprite* bubble : bubbles_)
        if (bubble->boundingBox().intersectsRect(brushInHand_->boundingBox())) raise(bubble);
}

// The towel dries drop i wherever bubble i is under it, not where the drop is.
void BathView::towelOff() {
    towelInHand_->setPosition(touchPoint_);
    for (size_t i = 0; i < bubbles_.size(); ++i) {
        if (!bubbles_[i]->boundingBox().intersectsRect(towelInHand_->boundingBox())) continue;
        rubOff(bubbles_[i]);
        rub(drops_[i]);
    }
}

// Held over her head the shower rinses every bubble at once; held lower it
// does nothing and stays where it was.
void BathView::rinse() {
    if (touchPoint_.y < fit_.at(0, kShowerLine).y) return;
    for (eng::Sprite* bubble : bubbles_) rubOff(bubble);
    showerInHand_->setPosition(touchPoint_ + fit_.offset(kShowerGrip.x, kShowerGrip.y));
    showerWater_->setPosition(touchPoint_ + fit_.offset(kSprayOffset.x, kSprayOffset.y));
}

// Even an untouched bubble, faint as it starts, counts: the first one the
// towel or the shower reaches ends the lather.
void BathView::rubOff(eng::Sprite* bubble) {
    if (rub(bubble)) bubbleState_ = kRinsed;
}

// --- touch-ended: the held tool goes back, wherever the finger lifts --------

void BathView::touchesEnded(const eng::TouchSet& touches) {
    ActivityLayer::touchesEnded(touches);  // keeps the point and logs it
    putBackHeld(false);
}

void BathView::putBackHeld(bool everyOne) {
    static const HeldTool<BathView> tools[] = {
        {&BathView::bowlState_, &BathView::putBackBowl},   {&BathView::shampooState_, &BathView::putBackShampoo},
        {&BathView::creamState_, &BathView::putBackCream}, {&BathView::brushState_, &BathView::putBackBrush},
        {&BathView::towelState_, &BathView::putBackTowel}, {&BathView::showerState_, &BathView::putBackShower},
    };
    for (const HeldTool<BathView>& t : tools) {
        if (this->*t.state != kHeld) continue;
        (this->*t.rule)();
        this->*t.state = kDone;
        if (!everyOne) return;
    }
}

// The petals land in the tub, wherever they were let go.
void BathView::putBackBowl() {
    bowlBack_->setVisible(false);
    bowlFront_->setVisible(false);
    petalsInHand_->setVisible(false);
    bowlOnShelf_->setVisible(true);
    tubPetals_->setVisible(true);
}

void BathView::putBackShampoo() { swap(shampooInHand_, shampooOnShelf_); }

void BathView::putBackCream() { backInPlace(creamInHand_, creamOnShelf_); }
void BathView::putBackBrush() { backInPlace(brushInHand_, brushOnShelf_); }
void BathView::putBackTowel() { backInPlace(towelInHand_, towelOnShelf_); }

// The spray goes back out of sight, and she is left wet all over.
void BathView::putBackShower() {
    backInPlace(showerInHand_, showerOnWall_);
    showerWater_->setPosition(fit_.at(kSprayParked));
    for (eng::Sprite* drop : drops_) drop->setOpacity(kWet);
}
