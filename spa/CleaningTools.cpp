// The cleaning tools: tapping a tray button chooses a tool, the next touch
// drags it over the face, and lifting that finger puts it back on the tray.
// The cutter, the pimple remover and the wrinkle cleaner work through a
// hidden probe at their tip; the steamer only trails its cloud.
#include "spa/wedding_makeover.h"

namespace {
using W = wedding_makeover;

// Wrinkles fade by these steps a move under the cleaner, and vanish below the snap.
constexpr int kLeftWrinkleStep = 5, kRightWrinkleStep = 2, kWrinkleSnap = 11;
// The steam rises from just above the finger.
constexpr float kSteamAbove = 40;
const eng::Vec2 kSteamPutAway{384, 500000};

void fade(eng::Sprite* wrinkle, int step) {
    int o = wrinkle->opacity();
    wrinkle->setOpacity(uint8_t(o < kWrinkleSnap ? 0 : o - step));
}
}  // namespace

// In the order the moves and the lifted finger look for a chosen tool.
const W::CleaningTool W::kCleaningTools[4] = {
    {&W::eyebrowcutterOn_, &W::cutterButton_, &W::cutter_, &W::cutterProbe_, 145, 12, &W::cutHair},
    {&W::pimpleremoverOn_, &W::pimpleRemoverButton_, &W::pimpleRemover_, &W::pimpleRemoverProbe_, 100, 12,
     &W::removePimple},
    {&W::wrinklecleanerOn_, &W::wrinkleCleanerButton_, &W::wrinkleCleaner_, &W::wrinkleCleanerProbe_, 170, 12,
     &W::check_opacity},
    {&W::steamOn_, &W::steamerButton_, &W::steamer_, nullptr, 0, 0, &W::puffSteam},
};

void W::method_eyebrowcutter() { chooseTool(&W::eyebrowcutterOn_); }
void W::method_pimpleremover() { chooseTool(&W::pimpleremoverOn_); }
void W::method_wrinklecleaner() { chooseTool(&W::wrinklecleanerOn_); }
void W::method_steam() { chooseTool(&W::steamOn_); }

// The green cream's button keeps whatever state it had.
void W::chooseTool(int W::*chosen) {
    putCucumbersAway();
    for (Button* cream : {blueCreamButton_, redCreamButton_, foundationButton_}) cream->setEnabled(false);
    this->*chosen = 1;
    chosenByThisRelease_ = chosen;
}

void W::method_cucumber() {
    cucumberOn_ = 1;
    leftCucumber_->setPosition(fit_.at(255, 515));
    rightCucumber_->setPosition(fit_.at(492, 515));
    showDish(kEmptyDish);
}

// A touch that ends on either slice takes both away; one that ends elsewhere leaves them.
void W::takeCucumbersOff() {
    if (!leftCucumber_->boundingBox().containsPoint(touchPoint_) &&
        !rightCucumber_->boundingBox().containsPoint(touchPoint_))
        return;
    putCucumbersAway();
    cucumberOn_ = 0;
}

const W::CleaningTool* W::chosenTool() const {
    for (const CleaningTool& tool : kCleaningTools)
        if (this->*tool.chosen == 1) return &tool;
    return nullptr;
}

// While a tool is dragged no tray button answers, and its own is gone from the tray.
void W::useTool(const CleaningTool& tool) {
    Button* own = this->*tool.button;
    own->setVisible(false);
    enableTray(false);
    toolDragged_ = true;
    (this->*tool.inHand)->setPosition(touchPoint_);
    if (tool.probe) (this->*tool.probe)->setPosition(fromTouch(-tool.probeLeft, tool.probeUp));
    (this->*tool.work)();
}

void W::putBack(const CleaningTool& tool) {
    enableTray(true);
    (this->*tool.inHand)->setPosition(fit_.at(kParked, kParked));
    (this->*tool.button)->setVisible(true);
    if (tool.chosen == &W::steamOn_) steamCloud_->setPosition(fit_.at(kSteamPutAway.x, kSteamPutAway.y));
    this->*tool.chosen = 0;
    toolDragged_ = false;
}

// The end of a touch: a tool chosen by its release stays and any other goes
// back; else the chosen tool goes back once it was in play.
void W::putBackAtTouchEnd() {
    if (chosenByThisRelease_) {
        for (const CleaningTool& tool : kCleaningTools)
            if (tool.chosen != chosenByThisRelease_ && this->*tool.chosen == 1) putBack(tool);
        chosenByThisRelease_ = nullptr;
        return;
    }
    const CleaningTool* tool = chosenTool();
    if (tool && (toolChosenAtTouchStart_ || toolDragged_))
        putBack(*tool);
    else if (cucumberOn_)
        takeCucumbersOff();
}

// One hair a brow a move at most. Once it has cut, the cutter stays closed.
void W::cutHair() {
    const eng::Rect tip = cutterProbe_->boundingBox();
    for (const std::vector<Sprite*>* brow : {&leftBrowHairs_, &rightBrowHairs_}) {
        for (Sprite* hair : *brow) {
            if (!hair->boundingBox().intersectsRect(tip)) continue;
            hair->setPosition(fit_.at(kAway, kAway));
            cutter_->setPicture("eyebrow_cutter_ani2.png");
            break;
        }
    }
}

void W::removePimple() {
    const eng::Rect tip = pimpleRemoverProbe_->boundingBox();
    for (Sprite* pimple : pimples_) {
        if (!pimple->boundingBox().intersectsRect(tip)) continue;
        pimple->setPosition(fit_.at(kAway, kAway));
        return;
    }
}

// The left wrinkle fades faster than the right.
void W::check_opacity() {
    const eng::Rect tip = wrinkleCleanerProbe_->boundingBox();
    if (tip.intersectsRect(leftWrinkle_->boundingBox())) fade(leftWrinkle_, kLeftWrinkleStep);
    if (tip.intersectsRect(rightWrinkle_->boundingBox())) fade(rightWrinkle_, kRightWrinkleStep);
}

void W::puffSteam() { steamCloud_->setPosition(fromTouch(0, kSteamAbove)); }
