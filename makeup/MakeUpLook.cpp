// The look handed to the wardrobe, read off the face as it shows now, so
// the figure wears each part where, in the colour and as strongly as the
// table shows it, and nothing that is not painted.
#include <array>
#include <map>

#include "makeup/MakeUpTables.h"
#include "services/GameState.h"

namespace {

constexpr eng::Color3B kBare{0, 0, 0};

// A colour layer over the bare face: on while it shows at all.
PaintedPart layer(const eng::Sprite* s) { return {s->opacity() > 0, s->color(), s->opacity()}; }

// A brow is its base, black or the colour it kept from an earlier pencil,
// with the pencil's layer over it: the figure has one brow, tinted with
// what shows.
PaintedPart brow(const eng::Sprite* base, const eng::Sprite* colour) {
    eng::Color3B shown = mix(base->color(), colour->color(), colour->opacity());
    return {shown != kBare, shown, 255};
}

// The figure has one picture of each eye's lashes: they take the colour most
// of the painted lashes show.
PaintedPart lashes(const std::vector<eng::Sprite*>& side) {
    std::map<std::array<uint8_t, 3>, int> count;
    PaintedPart part;
    int most = 0;
    for (const eng::Sprite* lash : side) {
        eng::Color3B c = lash->color();
        if (c == kBare) continue;
        int n = ++count[{c.r, c.g, c.b}];
        if (n > most) {
            most = n;
            part = {true, c, 255};
        }
    }
    return part;
}

}  // namespace

void MakeUp::handOnLook() const {
    MakeupLook& look = gameState.look;
    look.leftBlush = layer(leftCheek_);
    look.rightBlush = layer(rightCheek_);
    look.leftEyeShadow = layer(leftEyeShadow_);
    look.rightEyeShadow = layer(rightEyeShadow_);
    look.leftEyebrow = brow(leftEyebrow_, leftEyebrowColour_);
    look.rightEyebrow = brow(rightEyebrow_, rightEyebrowColour_);
    look.leftLiner = layer(leftLinerColour_);
    look.rightLiner = layer(rightLinerColour_);
    look.leftLashes = lashes(leftLashes_);
    look.rightLashes = lashes(rightLashes_);
    look.lips = layer(lipColour_);
}
