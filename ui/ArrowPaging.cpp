/*
 * Steps a page number the caller keeps: the arrows are changed here, but the new page is only
 * returned.
 */
#include "ui/ArrowPaging.h"

#include "engine/actions/Action.h"

namespace ui {

void pulse(eng::Node* node, const ScreenFit& fit) {
    float mean = fit.mean();
    node->runAction(eng::Sequence::create({
        eng::ScaleTo::create(0.1f, 1.5f * mean),
        eng::ScaleTo::create(0.1f, mean),
    }));
}

int ArrowPaging::stepNext(int current, const ScreenFit& fit) const {
    pulse(next, fit);
    current += 1;
    next->setVisible(true);
    previous->setVisible(true);
    // With count 4, page 3 steps to 4 and hides the arrow; page 4 steps to 5 and is set back to 4.
    if (current > count - 1) {
        current = count;
        next->setVisible(false);
    }
    return current;
}

int ArrowPaging::stepPrevious(int current, const ScreenFit& fit) const {
    pulse(previous, fit);
    next->setVisible(true);
    previous->setVisible(true);
    current -= 1;
    if (current < 2) {
        current = 1;
        previous->setVisible(false);
    }
    return current;
}

}  // namespace ui
