#include "ui/Ambient.h"

#include <algorithm>

#include "engine/actions/Action.h"

namespace ui {

namespace {
constexpr float kBubbleTop = 1052;    // just above the top edge
constexpr float kBubbleBottom = -30;  // just below the bottom edge

// Endlessly: glide to `to` in `seconds`, then jump to `restart`.
void loopRoute(eng::Sprite* sprite, eng::Vec2 to, float seconds, eng::Vec2 restart) {
    sprite->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::MoveTo::create(seconds, to),
        eng::MoveTo::create(0, restart),
    })));
}
}  // namespace

void startBubbles(const std::vector<eng::Sprite*>& bubbles, const std::vector<BubbleColumn>& columns,
                  const ScreenFit& fit) {
    size_t n = std::min(bubbles.size(), columns.size());
    for (size_t i = 0; i < n; ++i) {
        const BubbleColumn& c = columns[i];
        loopRoute(bubbles[i], fit.at(c.x, kBubbleTop), c.duration, fit.at(c.x, kBubbleBottom));
    }
}

void startFish(const std::vector<eng::Sprite*>& fish, const std::vector<FishRoute>& routes, const ScreenFit& fit) {
    size_t n = std::min(fish.size(), routes.size());
    for (size_t j = 0; j < n; ++j) {
        const FishRoute& r = routes[j];
        loopRoute(fish[j], fit.at(r.target.x, r.target.y), r.duration, fit.at(r.back.x, r.back.y));
    }
}

}  // namespace ui
