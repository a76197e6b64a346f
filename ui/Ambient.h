#pragma once
// The endless, touch-free life of the underwater scenes: six bubbles rising
// in their columns and four fish crossing from right to left. Each scene
// makes them at its own z among its pictures and starts them once built;
// places are in design points.
#include <array>
#include <vector>

#include "engine/scene/Sprite.h"
#include "ui/ScreenFit.h"

namespace ui {

constexpr size_t kBubbleCount = 6;
// The x each bubble rises along: the title and the wardrobe spread them over
// three columns, the two face scenes over two.
using BubbleColumns = std::array<float, kBubbleCount>;
inline constexpr BubbleColumns kThreeColumns = {128, 378, 648, 128, 378, 648};
inline constexpr BubbleColumns kTwoColumns = {128, 128, 648, 128, 648, 648};
// How large each starts: k > 0 is k x the mean scale, 0 keeps the axis scales.
using BubbleSizes = std::array<float, kBubbleCount>;
inline constexpr BubbleSizes kLastThreeSmaller = {0, 0, 0, 0.3f, 0.6f, 0.8f};

// Makes "bubble1".."bubble6" in order, just below the bottom edge: 1 to 3
// under their columns, 4 to 6 at x 228, 478 and 548, away from them, so
// that they drift over on their first rise and rise straight after.
std::vector<eng::Sprite*> addBubbles(eng::Node* parent, const BubbleColumns& columns, const BubbleSizes& sizes,
                                     int z, const ScreenFit& fit);
// Bubble i rises to (its column, 1052) in its own time, the same in every
// scene, then jumps back to (its column, -30).
void startBubbles(const std::vector<eng::Sprite*>& bubbles, const BubbleColumns& columns, const ScreenFit& fit);

// Fish j, "fish1".."fish4", is made at `start` and `z`, swims to `target`
// in `duration` seconds, then jumps to `back`.
struct FishRoute {
    eng::Vec2 start;
    int z;
    eng::Vec2 target;
    float duration;
    eng::Vec2 back;
};
constexpr size_t kFishCount = 4;
using FishRoutes = std::array<FishRoute, kFishCount>;

std::vector<eng::Sprite*> addFish(eng::Node* parent, const FishRoutes& routes, const ScreenFit& fit);
void startFish(const std::vector<eng::Sprite*>& fish, const FishRoutes& routes, const ScreenFit& fit);

}  // namespace ui
