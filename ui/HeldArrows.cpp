/*
 * Turns a held arrow into a repeating step: a press schedules a callback on the layer under that
 * arrow's key, and a release removes both keys and restores both scales. Presses use the nodes
 * stored by bind without checking them, so bind has to come first.
 */
#include "ui/HeldArrows.h"

#include "engine/base/Log.h"

namespace ui {

namespace {
constexpr const char* kNextKey = "next_btn_method";
constexpr const char* kPreviousKey = "pre_btn_method";
constexpr float kPressedScale = 1.5f;  // times the mean scale
}  // namespace

void HeldArrows::bind(eng::Node* layer, eng::Node* next, eng::Node* previous, const ScreenFit& fit,
                      std::function<void()> stepNext, std::function<void()> stepPrevious) {
    layer_ = layer;
    next_ = next;
    previous_ = previous;
    fit_ = fit;
    stepNext_ = std::move(stepNext);
    stepPrevious_ = std::move(stepPrevious);
}

bool HeldArrows::pressAt(eng::Vec2 point) {
    if (next_->boundingBox().containsPoint(point)) pressNext();
    else if (previous_->boundingBox().containsPoint(point)) pressPrevious();
    else return false;
    return true;
}

void HeldArrows::pressNext() { press(next_, "press nextBtn", kNextKey, stepNext_); }
void HeldArrows::pressPrevious() { press(previous_, "press preBtn", kPreviousKey, stepPrevious_); }

void HeldArrows::press(eng::Node* arrow, const char* log, const char* key, const std::function<void()>& step) {
    eng::log("%s", log);
    // The scale is set outright, so pressing twice swells no further: with sx 1 and sy 2 the mean
    // is 1.5 and the arrow goes to 2.25.
    arrow->setScale(kPressedScale * fit_.mean());
    // The lambda holds its own copy of the step and ignores the frame time, so a step's pace
    // follows the frame rate.
    layer_->schedule(key, [step](float) { step(); });
}

void HeldArrows::release() {
    if (!layer_) return;  // never built
    layer_->unschedule(kNextKey);
    layer_->unschedule(kPreviousKey);
    next_->setScale(fit_.mean());
    previous_->setScale(fit_.mean());
}

}  // namespace ui
