#pragma once
// The make-up the make-up table hands to the wardrobe, as its face shows
// it: for each painted part and side (the screen's sides), whether it is
// on, in which colour and how strongly. The table writes it whenever a
// choice or a stroke changes the face; the wardrobe dresses its figure
// from it. A part not painted is bare, whatever colour it last had.
#include <cstdint>

#include "engine/base/Geometry.h"

struct PaintedPart {
    bool painted = false;
    eng::Color3B colour{0, 0, 0};
    uint8_t strength = 0;  // the opacity it shows with on the table's face, 0..255
};

// `to` laid over `from` at an opacity of `amount` (0..255).
inline eng::Color3B mix(eng::Color3B from, eng::Color3B to, uint8_t amount) {
    auto channel = [amount](uint8_t f, uint8_t t) { return uint8_t((f * (255 - amount) + t * amount + 127) / 255); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b)};
}

// Every part of the look, in order: (name).
#define CORVELLA_LOOK_PARTS(X)                                                                           \
    X(leftBlush) X(rightBlush) X(leftEyeShadow) X(rightEyeShadow) X(leftEyebrow) X(rightEyebrow)         \
    X(leftLiner) X(rightLiner) X(leftLashes) X(rightLashes) X(lips)

struct MakeupLook {
#define CORVELLA_DECLARE_PART(name) PaintedPart name;
    CORVELLA_LOOK_PARTS(CORVELLA_DECLARE_PART)
#undef CORVELLA_DECLARE_PART
};
