#pragma once
// Paging through pictures with a next and a previous arrow, as the heroine
// selection and the activity menu do.
#include "engine/scene/Sprite.h"
#include "ui/ScreenFit.h"

namespace ui {

// The arrows' answer to a touch: a quick swell to 1.5 x the mean scale and back.
void pulse(eng::Node* node, const ScreenFit& fit);

struct ArrowPaging {
    eng::Sprite* next;
    eng::Sprite* previous;
    int count;  // pages are 1..count

    // Each pulses its arrow, shows both arrows and hides the one at the limit
    // it reached; they return the new page. A hidden arrow's place still works.
    int stepNext(int current, const ScreenFit& fit) const;
    int stepPrevious(int current, const ScreenFit& fit) const;
};

}  // namespace ui
