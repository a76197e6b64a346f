// The whole road: a look made at the make-up table, paint, earring and hair,
// worn by the figure in the wardrobe pushed on top of it and seen on screen.
#include <gtest/gtest.h>

#include "Harness.h"
#include "MakeUpTable.h"
#include "Roads.h"
#include "engine/render/Image.h"

using harness::json;
using roads::node;

namespace {

// Here y counts up from the bottom edge while image rows count down from the top, so y = 0 reads
// row height - 1. Fractions are cut off, and the point must lie inside the image.
uint32_t pixelAt(const eng::Image& img, double x, double y) { return img.pixel(int(x), img.height - 1 - int(y)); }
// Red sits in the top byte of the packed pixel, then green, then blue; the lowest byte is ignored
// by all three helpers.
int red(uint32_t p) { return int(p >> 24); }
int green(uint32_t p) { return int(p >> 16 & 0xff); }
int blue(uint32_t p) { return int(p >> 8 & 0xff); }

TEST(WholeRoad, TheMakeUpTablesLookIsWornInTheWardrobe) {
    std::string s = table::choose("blush_method", "panel1", 7);
    // The right side is evaluated before the append, so the dump is taken with the colour chosen
    // but nothing rubbed yet.
    s += table::rub(table::centre(table::dumpAfter(s), "leftCheek"), 10) + table::kClose;
    // Passing s in carries the earlier steps along; without it the assignment would drop the
    // blush.
    s = table::choose("lipsstick_method", "panel4", 7, s);
    s += table::rub(table::centre(table::dumpAfter(s), "lipColour"), 9) + table::kClose;
    s = table::choose("earrings_method", "panel9", 3, s) + table::kClose;
    s = table::choose("hair_method", "panel14", 4, s) + table::kClose;

    const std::string dir = harness::tempDir();
    harness::Run r = harness::run(s + roads::menuEntry("makeupview") + "frames 2\nscreenshot " + dir + "/look.png");
    // A run without the make-up table gives the baseline picture for the pixel comparisons below.
    harness::Run plain = harness::run(roads::kToDressUp + "frames 1\nscreenshot " + dir + "/plain.png");
    ASSERT_EQ(r.dump["scenes"], json({"MakeUp", "Mermaid_Dressup"})) << r.stderrText;

    EXPECT_EQ(node(r.dump, "greyLips")["visible"], true);
    EXPECT_EQ(node(r.dump, "greyLips")["color"], json({128, 0, 0}));  // lipstick 7, painted in full
    EXPECT_EQ(node(r.dump, "leftBlush")["visible"], true);
    EXPECT_EQ(node(r.dump, "leftBlush")["color"], json({218, 112, 214}));  // blush 7, as painted
    EXPECT_EQ(node(r.dump, "earring")["picture"], "dressup_char_new_earring_3.png");
    EXPECT_EQ(node(r.dump, "hair")["picture"], "derssup_hair_char_4.png");

    eng::Image look, bare;
    std::string error;
    ASSERT_TRUE(look.load(dir + "/look.png", error)) << error;
    ASSERT_TRUE(bare.load(dir + "/plain.png", error)) << error;
    uint32_t lips = pixelAt(look, 378, 789);
    // The margin of 10 keeps near-black from passing as red: with green at 0, red must exceed 20,
    // which the full colour's 128 does.
    EXPECT_GT(red(lips), 2 * (green(lips) + 10)) << "dark red lips";
    EXPECT_LT(blue(lips), 60);
    EXPECT_NE(pixelAt(look, 351, 805), pixelAt(bare, 351, 805)) << "no blush on the left cheek";
    int earringChanged = 0, hairChanged = 0;
    // Each column is sampled at 21 heights, and at least 4 must differ from the baseline, so a
    // stray pixel or two is not enough.
    for (int dy = -20; dy <= 20; dy += 2) {
        earringChanged += pixelAt(look, 314, 800 + dy) != pixelAt(bare, 314, 800 + dy);
        hairChanged += pixelAt(look, 290, 700 + dy) != pixelAt(bare, 290, 700 + dy);
    }
    EXPECT_GT(earringChanged, 3) << "no earring under the screen-left ear";
    EXPECT_GT(hairChanged, 3) << "the hair is the heroine's own";
}

}  // namespace
