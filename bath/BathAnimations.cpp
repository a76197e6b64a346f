/*
 * Builds the bath's picture sequences once as shared constants and, on request, starts one on a
 * sprite. The constants hold only picture names and timing; each play makes its own action from
 * them.
 */
#include "bath/BathAnimations.h"

#include <cstdio>

#include "engine/actions/Action.h"

namespace bath {

namespace {

// pattern's %d from 1 to count.
std::vector<std::string> numbered(const char* pattern, int count) {
    std::vector<std::string> frames;
    char name[64];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(name, sizeof name, pattern, i);
        frames.push_back(name);
    }
    return frames;
}

std::vector<std::string> repeated(const char* picture, int times) { return std::vector<std::string>(times, picture); }

constexpr bool kOnce = false, kForever = true;

}  // namespace

// Ends after 0.4 s on the blue2 picture, which stays as the open knob; closing mirrors it and ends
// on blue1.
const FrameAnimation kKnobOpening{
    {"bath_blue1_tap_ipad.png", "bath_blue2_tap_ipad.png", "bath_blue1_tap_ipad.png", "bath_blue2_tap_ipad.png"},
    0.1f, kOnce};
const FrameAnimation kKnobClosing{
    {"bath_blue2_tap_ipad.png", "bath_blue1_tap_ipad.png", "bath_blue2_tap_ipad.png", "bath_blue1_tap_ipad.png"},
    0.1f, kOnce};
const FrameAnimation kTapWater{numbered("tap_water_ani%d_ipad.png", 6), 0.1f, kForever};
// Both hold one picture throughout: the still water for the twelve seconds
// the tub fills, then the rippled water.
const FrameAnimation kTubFilling{repeated("water1_intub_ipad.png", 4), 3.0f, kOnce};
const FrameAnimation kWaterWaves{repeated("water_wave_ipad (1).png", 11), 0.8f, kForever};
// Ten frames of 0.5 s last 5 s, matching kShampooPourSeconds, so change the two together.
const FrameAnimation kShampooPour{numbered("shampoo_ani%d_ipad.png", 10), 0.5f, kOnce};
const FrameAnimation kCreamPour{numbered("bath_cream_ani%d_ipad.png", 10), 0.1f, kOnce};

// Leaves actions already running on the sprite alone, so a caller switching animations stops the
// old one first, as toggleTap does.
void play(eng::Sprite* sprite, const FrameAnimation& animation) {
    auto frames = eng::Animate::create(animation.frames, animation.delay);
    if (animation.forever) sprite->runAction(eng::RepeatForever::create(frames));
    else sprite->runAction(frames);
}

}  // namespace bath
