#pragma once
// A place off the screen where a node waits unseen until it is used, drawn
// at no cost. Each scene keeps its own places, in design points: where a
// node waits shows in the state dump, so each stays what it is.
#include "engine/scene/Node.h"
#include "ui/ScreenFit.h"

namespace ui {

struct OutOfSight {
    float x, y;

    eng::Vec2 design() const { return {x, y}; }
    void put(eng::Node* node, const ScreenFit& fit) const { node->setPosition(fit.at(x, y)); }
};

}  // namespace ui
