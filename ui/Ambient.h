#pragma once
// The endless, touch-free life of the underwater scenes: bubbles rising in
// their columns and fish crossing from right to left. Each scene brings its
// own table of routes; the routes are in design points.
#include <vector>

#include "engine/scene/Sprite.h"
#include "ui/ScreenFit.h"

namespace ui {

// Bubble i rises to (x, 1052) in `duration` seconds, then jumps back to (x, -30).
struct BubbleColumn {
    float x;
    float duration;
};

// Fish j swims to `target` in `duration` seconds, then jumps to `back`.
struct FishRoute {
    eng::Vec2 target;
    float duration;
    eng::Vec2 back;
};

// The first rise starts wherever the bubble was made, so a bubble made away
// from its column drifts over to it on the way up and rises straight after.
void startBubbles(const std::vector<eng::Sprite*>& bubbles, const std::vector<BubbleColumn>& columns,
                  const ScreenFit& fit);
void startFish(const std::vector<eng::Sprite*>& fish, const std::vector<FishRoute>& routes, const ScreenFit& fit);

}  // namespace ui
