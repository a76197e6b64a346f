#pragma once
// A pair of arrows that scroll for as long as one is held: pressing an arrow
// swells it and runs its step every frame, and any lifted finger stops both.
// The two steps run on the layer under the keys "next_btn_method" and
// "pre_btn_method", where the state dump shows them.
#include <functional>

#include "engine/scene/Node.h"
#include "ui/ScreenFit.h"

namespace ui {

class HeldArrows {
public:
    // `layer` runs the steps; the arrows rest at the mean scale.
    void bind(eng::Node* layer, eng::Node* next, eng::Node* previous, const ScreenFit& fit,
              std::function<void()> stepNext, std::function<void()> stepPrevious);

    // Presses the arrow whose box holds the point, shown or not, the next
    // one first. False when neither does.
    bool pressAt(eng::Vec2 point);
    void pressNext();
    void pressPrevious();
    // Both stop and shrink back, whichever was held (or none).
    void release();

private:
    void press(eng::Node* arrow, const char* log, const char* key, const std::function<void()>& step);

    eng::Node* layer_ = nullptr;
    eng::Node* next_ = nullptr;
    eng::Node* previous_ = nullptr;
    ScreenFit fit_;
    std::function<void()> stepNext_, stepPrevious_;
};

}  // namespace ui
