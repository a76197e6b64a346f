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
constexpr ui::OutOfSight kSteamPutAway{384, 500000};

void fade(eng::Sprite* wrinkle, int step) {
    int o = wrinkle->opacity();
    wrinkle->setOpacity(uint8_t(o < kWrinkleSnap ? 0 : o - step));
}
}  // namespace

// In the order the moves and the lifted finger look for a chosen tool.
const W::CleaningTool W::kCleaningTools[kCleaningToolCount] = {
    {"eyebrowCutter", "eyebrow_cutter.png", true, 4, 145, 12, &W::cutHair, "eyebrowcutterOn"},
    {"pimpleRemover", "pimple_remover.png", true, 5, 100, 12, &W::removePimple, "pimpleremoverOn"},
    {"wrinkleCleaner", "wrinkle_cleaner.png", true, 8, 170, 12, &W::fadeWrinkles, "wrinklecleanerOn"},
    {"steamer", "steam.png", false, 7, 0, 0, &W::puffSteam, "steamOn"},
};

void W::method_eyebrowcutter() { chooseTool(kCutter); }
void W::method_pimpleremover() { chooseTool(kPimpleRemover); }
void W::method_wrinklecleaner() { chooseTool(kWrinkleCleaner); }
void W::method_steam() { chooseTool(kSteamer); }

// The green cream's button keeps whatever state it had.
void W::chooseTool(int tool) {
    putCucumbersAway();
    for (int cream : {kBlue, kRed, kFoundation}) buttonOf(*creamOf(cream))->setEnabled(false);
    tools_[tool].chosen = 1;
    chosenByThisRelease_ = &kCleaningTools[tool];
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
        if (tools_[&tool - kCleaningTools].chosen == 1) return &tool;
    return nullptr;
}

// While a tool is dragged no tray button answers, and its own is gone from the tray.
void W::useTool(const CleaningTool& tool) {
    trayButtons_[tool.slot]->setVisible(false);
    enableTray(false);
    toolDragged_ = true;
    CleaningKit& kit = kitOf(tool);
    kit.inHand->setPosition(touchPoint_);
    if (kit.probe) kit.probe->setPosition(fromTouch(-tool.probeLeft, tool.probeUp));
    (this->*tool.work)();
}

void W::putBack(const CleaningTool& tool) {
    enableTray(true);
    CleaningKit& kit = kitOf(tool);
    kParked.put(kit.inHand, fit_);
    trayButtons_[tool.slot]->setVisible(true);
    if (&tool == &kCleaningTools[kSteamer]) kSteamPutAway.put(steamCloud_, fit_);
    kit.chosen = 0;
    toolDragged_ = false;
}

// The end of a touch: a tool chosen by its release stays and any other goes
// back; else the chosen tool goes back once it was in play.
void W::putBackAtTouchEnd() {
    if (chosenByThisRelease_) {
        for (const CleaningTool& tool : kCleaningTools)
            if (&tool != chosenByThisRelease_ && kitOf(tool).chosen == 1) putBack(tool);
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
    const eng::Rect tip = tools_[kCutter].probe->boundingBox();
    for (const std::vector<Sprite*>* brow : {&leftBrowHairs_, &rightBrowHairs_}) {
        for (Sprite* hair : *brow) {
            if (!hair->boundingBox().intersectsRect(tip)) continue;
            kAway.put(hair, fit_);
            tools_[kCutter].inHand->setPicture("eyebrow_cutter_ani2.png");
            break;
        }
    }
}

void W::removePimple() {
    const eng::Rect tip = tools_[kPimpleRemover].probe->boundingBox();
    for (Sprite* pimple : pimples_) {
        if (!pimple->boundingBox().intersectsRect(tip)) continue;
        kAway.put(pimple, fit_);
        return;
    }
}

// The left wrinkle fades faster than the right.
void W::fadeWrinkles() {
    const eng::Rect tip = tools_[kWrinkleCleaner].probe->boundingBox();
    if (tip.intersectsRect(leftWrinkle_->boundingBox())) fade(leftWrinkle_, kLeftWrinkleStep);
    if (tip.intersectsRect(rightWrinkle_->boundingBox())) fade(rightWrinkle_, kRightWrinkleStep);
}

void W::puffSteam() { steamCloud_->setPosition(fromTouch(0, kSteamAbove)); }
