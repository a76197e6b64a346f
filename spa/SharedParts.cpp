// What the cleaning tools and the creams both use: the snapshot of the face,
// the cucumber slices' way off the eyes, and the tray's buttons as a whole.
#include "spa/wedding_makeover.h"

namespace {
using W = wedding_makeover;
}  // namespace

// Drawn into the canvas once the shower picks up (see rinse()).
void W::reset() { snapshot_->retake(); }

W::CleaningKit& W::kitOf(const CleaningTool& tool) { return tools_[&tool - kCleaningTools]; }
const W::CreamKit& W::kitOf(const Cream& cream) const { return creams_[&cream - kCreams]; }
W::Button* W::buttonOf(const Cream& cream) const { return trayButtons_[&cream - kCreams]; }

eng::Vec2 W::fromTouch(float right, float up) const { return touchPoint_ + fit_.offset(right, up); }

void W::showDish(const char* picture) {
    trayButtons_[kDishSlot]->setNormalPicture(picture);
    trayButtons_[kDishSlot]->setSelectedPicture(picture);
}

void W::putCucumbersAway() {
    kAway.put(leftCucumber_, fit_);
    kAway.put(rightCucumber_, fit_);
    showDish(kFullDish);
}

void W::enableTray(bool enabled) {
    for (const eng::Ptr<eng::Node>& child : tray_->children())
        if (auto* button = dynamic_cast<eng::MenuItem*>(child.get())) button->setEnabled(enabled);
}
