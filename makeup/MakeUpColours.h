#pragma once
// The colour each painted side hands to the wardrobe: three shared channels.
#include "engine/base/Geometry.h"
#include "services/GameState.h"

namespace makeup {

struct SharedColour {
    int GameState::*r;
    int GameState::*g;
    int GameState::*b;
};

// Red, green, then blue.
inline void write(const SharedColour& to, eng::Color3B colour) {
    gameState.*to.r = colour.r;
    gameState.*to.g = colour.g;
    gameState.*to.b = colour.b;
}

// The three channels of one part and side, such as new_eyeblush_left_R, _G, _B.
#define CORVELLA_SHARED_COLOUR(part, side)                                         \
    SharedColour {                                                                 \
        &GameState::new_##part##_##side##_R, &GameState::new_##part##_##side##_G,  \
            &GameState::new_##part##_##side##_B                                    \
    }

// Sides are the screen's: the left layers lie left of the face's middle.
inline constexpr SharedColour kLeftBlush = CORVELLA_SHARED_COLOUR(eyeblush, left);
inline constexpr SharedColour kRightBlush = CORVELLA_SHARED_COLOUR(eyeblush, right);
inline constexpr SharedColour kLeftEyeShadow = CORVELLA_SHARED_COLOUR(eyeshad, left);
inline constexpr SharedColour kRightEyeShadow = CORVELLA_SHARED_COLOUR(eyeshad, right);
inline constexpr SharedColour kLeftEyebrow = CORVELLA_SHARED_COLOUR(eyebro, left);
inline constexpr SharedColour kRightEyebrow = CORVELLA_SHARED_COLOUR(eyebro, right);
inline constexpr SharedColour kLeftLiner = CORVELLA_SHARED_COLOUR(eyeliner, left);
inline constexpr SharedColour kRightLiner = CORVELLA_SHARED_COLOUR(eyeliner, right);
inline constexpr SharedColour kLeftLashes = CORVELLA_SHARED_COLOUR(eyelash, left);
inline constexpr SharedColour kRightLashes = CORVELLA_SHARED_COLOUR(eyelash, right);
#undef CORVELLA_SHARED_COLOUR

}  // namespace makeup
