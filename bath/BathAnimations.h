#pragma once
// The bath's frame animations: which pictures, how long each shows, and
// whether it plays once (leaving its last frame showing) or for ever.
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

namespace bath {

struct FrameAnimation {
    std::vector<std::string> frames;
    float delay;  // seconds per frame
    bool forever;
};

extern const FrameAnimation kKnobOpening, kKnobClosing, kTapWater, kTubFilling, kWaterWaves, kShampooPour,
    kCreamPour;

// The waves start once the tub has had this long to fill.
constexpr float kWavesDelay = 4.0f;
// When each pour's tool goes back to the shelf. The cream's pour is over
// well before; its foam shows only then.
constexpr float kShampooPourSeconds = 5.0f;
constexpr float kCreamPourSeconds = 2.0f;

// Runs the animation on the sprite; stopping the sprite's actions ends it.
void play(eng::Sprite* sprite, const FrameAnimation& animation);

}  // namespace bath
