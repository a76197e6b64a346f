#pragma once
// The colours of the make-up: for each kind, the colour of the item with tag
// 1 to 30. The make-up table tints its swatches and applicators with them and
// the wardrobe dresses its figure with the same colours, so they live here once.
#include "engine/base/Geometry.h"

namespace palettes {

inline constexpr int kTags = 30;

enum class Kind {
    Blush,
    Lipstick,
    EyeShadow,
    Eyebrows,
    Liner,      // also the swatches of the lash panel
    EyeColour,  // the liner palette moved up by one
    Lashes,     // what the lashes are painted: the liner palette but at tags 10, 14 and 30
};

// The colour of `tag` (1 to 30); black for any other tag.
eng::Color3B colour(Kind kind, int tag);

}  // namespace palettes
