// The make-up palettes: the relations between them that the game relies on,
// and what lies outside their tags.
#include <gtest/gtest.h>

#include "services/MakeupPalettes.h"

using palettes::colour;
using palettes::Kind;

namespace {

TEST(Palettes, EyeColourIsTheLinerMovedUpByOne) {
    for (int n = 1; n < palettes::kTags; ++n) EXPECT_EQ(colour(Kind::EyeColour, n), colour(Kind::Liner, n + 1)) << n;
    EXPECT_EQ(colour(Kind::EyeColour, 30), (eng::Color3B{1, 146, 155}));
}

// The lash panel shows the liner colours; the lashes are painted the same
// but at three tags.
TEST(Palettes, LashesArePaintedTheLinerColoursButAtThreeTags) {
    const struct {
        int tag;
        eng::Color3B painted;
    } differ[] = {{10, {255, 102, 102}}, {14, {253, 183, 118}}, {30, {255, 189, 202}}};
    for (int n = 1; n <= palettes::kTags; ++n) {
        bool special = n == 10 || n == 14 || n == 30;
        if (!special) {
            EXPECT_EQ(colour(Kind::Lashes, n), colour(Kind::Liner, n)) << n;
        }
    }
    for (auto& d : differ) {
        EXPECT_EQ(colour(Kind::Lashes, d.tag), d.painted);
        EXPECT_NE(colour(Kind::Liner, d.tag), d.painted);
    }
}

TEST(Palettes, TagsOutsideOneToThirtyAreBlack) {
    for (int tag : {-1, 0, 31, 1000}) EXPECT_EQ(colour(Kind::Blush, tag), (eng::Color3B{0, 0, 0})) << tag;
    // Two lipsticks share a colour; the wardrobe shows them alike.
    EXPECT_EQ(colour(Kind::Lipstick, 20), colour(Kind::Lipstick, 27));
}

}  // namespace
