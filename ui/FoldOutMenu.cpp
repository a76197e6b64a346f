#include "ui/FoldOutMenu.h"

#include <cstring>

#include "engine/actions/Action.h"

namespace ui {

namespace {

const eng::Vec2 kFoldPoint{69, 829};
constexpr float kSlideSeconds = 0.1f;
constexpr float kHideDelay = 0.5f;
constexpr const char* kHideKey = "menubuttonHide";

// Where each entry stands while the menu is open, and whether opening shows it.
struct Slot {
    const char* name;
    eng::Vec2 open;
    bool shown;
};
const Slot kSlots[] = {
    {"home", {69, 679}, true},            // column 1
    {"more", {69, 579}, true},            // column 2: another activity
    {"sound", {69, 479}, true},           // column 3
    {"save", {69, 379}, true},            // column 4: the wardrobe's picture
    {"makeupview", {219, 829}, true},     // row 1
    {"makeoverview", {219, 829}, false},  // row 1, under the other: never shown
    {"dressupviewbtn", {319, 829}, true}, // row 2
};

const Slot* slotFor(const char* name) {
    for (const Slot& s : kSlots)
        if (std::strcmp(s.name, name) == 0) return &s;
    return nullptr;
}

}  // namespace

void FoldOutMenu::build(eng::Node* scene, const ScreenFit& fit, std::function<void()> setting,
                        std::function<void()> hide, const std::vector<FoldOutEntry>& entries) {
    scene_ = scene;
    fit_ = fit;
    hide_ = std::move(hide);
    state_ = kClosed;
    for (const FoldOutEntry& e : entries) {
        Button b = addButton(scene, e.name, e.picture, kFoldPoint.x, kFoldPoint.y, kZ, fit, e.action);
        b.menu->setVisible(false);
        entries_.push_back({e.name, b});
    }
    setting_ = addButton(scene, "setting", "setting.png", kFoldPoint.x, kFoldPoint.y, kZ, fit, std::move(setting));
    setting_.menu->setTouchPriority(eng::Menu::kHandlerPriority - 1);
}

// Every entry stops where it is first, so a quick second touch sends each one
// straight to its new place (moves would otherwise add up), and a pending
// hide is called off, so an open menu always shows its entries.
void FoldOutMenu::toggle() {
    for (Built& e : entries_) e.button.menu->stopAllActions();
    if (state_ == kClosed) {
        state_ = kOpen;
        scene_->unschedule(kHideKey);
        for (Built& e : entries_) {
            const Slot* slot = slotFor(e.name);
            if (!slot) continue;
            if (slot->shown) e.button.menu->setVisible(true);
            e.button.menu->runAction(eng::MoveTo::create(kSlideSeconds, fit_.at(slot->open)));
        }
    } else {
        state_ = kClosed;
        for (Built& e : entries_) e.button.menu->runAction(eng::MoveTo::create(kSlideSeconds, fit_.at(kFoldPoint)));
        auto hide = hide_;
        scene_->scheduleOnce(kHideKey, [hide](float) { hide(); }, kHideDelay);
    }
}

void FoldOutMenu::hideEntries() {
    for (Built& e : entries_) e.button.menu->setVisible(false);
}

Button FoldOutMenu::entry(const char* name) const {
    for (const Built& e : entries_)
        if (std::strcmp(e.name, name) == 0) return e.button;
    return {};
}

std::vector<eng::Menu*> FoldOutMenu::menus() const {
    std::vector<eng::Menu*> out{setting_.menu};
    for (const Built& e : entries_) out.push_back(e.button.menu);
    return out;
}

}  // namespace ui
