/*
 * Makes the bubbles and fish as sprites, then sets them moving in a separate step. The add
 * functions return the sprites in table order and the start functions match them to routes by
 * index, so the caller has to keep that order. Once started, the repeating actions need no further
 * calls.
 */
#include "ui/Ambient.h"

#include <algorithm>
#include <string>

#include "engine/actions/Action.h"
#include "ui/Layout.h"

namespace ui {

namespace {
constexpr const char* kBubblePicture = "mainscreen_bubble.png";
constexpr float kBubbleTop = 1052;    // just above the top edge
constexpr float kBubbleBottom = -30;  // just below the bottom edge
// Where bubbles 4 to 6 are made, off their columns.
constexpr float kOffColumnX[3] = {228, 478, 548};
// Seconds for the 1082 design points from -30 up to 1052: bubble 1 takes 10, about 108 points a
// second, bubble 6 takes 4, about 270.
constexpr float kBubbleSeconds[kBubbleCount] = {10, 9, 11, 6, 5, 4};

constexpr const char* kFishPictures[kFishCount] = {
    "fish1animation9_ipad.png", "fish1animation16_ipad.png", "fish1animation26_ipad.png",
    "fish1animation35_ipad.png"};

// Endlessly: glide to `to` in `seconds`, then jump to `restart`.
void loopRoute(eng::Sprite* sprite, eng::Vec2 to, float seconds, eng::Vec2 restart) {
    // The first round leaves from where the sprite stands, later ones from `restart`. Both take
    // `seconds`, so a longer first way is covered faster.
    sprite->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::MoveTo::create(seconds, to),
        eng::MoveTo::create(0, restart),
    })));
}
}  // namespace

std::vector<eng::Sprite*> addBubbles(eng::Node* parent, const BubbleColumns& columns, const BubbleSizes& sizes,
                                     int z, const ScreenFit& fit) {
    std::vector<eng::Sprite*> bubbles;
    for (size_t i = 0; i < kBubbleCount; ++i) {
        float x = i < 3 ? columns[i] : kOffColumnX[i - 3];
        Look look = sizes[i] > 0 ? kShown.mean(sizes[i]) : kShown;
        std::string name = "bubble" + std::to_string(i + 1);
        bubbles.push_back(addSprite(parent, name.c_str(), kBubblePicture, {x, kBubbleBottom}, z, look, fit));
    }
    return bubbles;
}

void startBubbles(const std::vector<eng::Sprite*>& bubbles, const BubbleColumns& columns, const ScreenFit& fit) {
    // The smaller count bounds the loop, so a short list starts only the bubbles it has and an
    // empty one starts none.
    size_t n = std::min(bubbles.size(), kBubbleCount);
    for (size_t i = 0; i < n; ++i)
        loopRoute(bubbles[i], fit.at(columns[i], kBubbleTop), kBubbleSeconds[i], fit.at(columns[i], kBubbleBottom));
}

std::vector<eng::Sprite*> addFish(eng::Node* parent, const FishRoutes& routes, const ScreenFit& fit) {
    std::vector<eng::Sprite*> fish;
    for (size_t j = 0; j < kFishCount; ++j) {
        std::string name = "fish" + std::to_string(j + 1);
        const FishRoute& r = routes[j];
        fish.push_back(addSprite(parent, name.c_str(), kFishPictures[j], r.start, r.z, kShown, fit));
    }
    return fish;
}

void startFish(const std::vector<eng::Sprite*>& fish, const FishRoutes& routes, const ScreenFit& fit) {
    size_t n = std::min(fish.size(), kFishCount);
    for (size_t j = 0; j < n; ++j) {
        const FishRoute& r = routes[j];
        loopRoute(fish[j], fit.at(r.target), r.duration, fit.at(r.back));
    }
}

}  // namespace ui
