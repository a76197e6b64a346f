// The hand showers of the bath and the spa pour water the player can read
// as water: bluish drops over what is behind, not a white glare.
#include <gtest/gtest.h>

#include <ostream>

#include "Harness.h"
#include "Roads.h"
#include "engine/render/Image.h"

namespace {

struct Shower {
    const char* what;
    std::string road;
    std::string hold;  // picks the shower up and holds it where it pours
    int waterX, waterY;  // where its water then is, in design points
};
void PrintTo(const Shower& s, std::ostream* os) { *os << s.what; }
class ShowerWater : public testing::TestWithParam<Shower> {};

TEST_P(ShowerWater, LooksLikeWaterNotLight) {
    const Shower& s = GetParam();
    const std::string file = harness::tempDir() + "/shower.png";
    // The water runs from the start of the visit; by now it is in full flow.
    harness::Run r = harness::run(s.road + "seconds 5\n" + s.hold + "frames 1\nscreenshot " + file + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    eng::Image shot;
    std::string error;
    ASSERT_TRUE(shot.load(file, error)) << error;

    // The square round the water's centre, 80 points a side.
    double red = 0, blue = 0;
    int white = 0, n = 0;
    for (int y = s.waterY - 40; y < s.waterY + 40; ++y)
        for (int x = s.waterX - 40; x < s.waterX + 40; ++x) {
            uint32_t p = shot.pixel(x, shot.height - 1 - y);
            int r8 = int(p >> 24), g8 = int(p >> 16 & 0xff), b8 = int(p >> 8 & 0xff);
            red += r8, blue += b8, ++n;
            white += r8 >= 240 && g8 >= 240 && b8 >= 240;
        }
    EXPECT_GT(blue / n, red / n + 80) << "the water is not blue";
    EXPECT_LT(white, n / 10) << "the water glares white";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ShowerWater,
    testing::Values(
        // Off the wall and over her head: the water leaves 6 left of and 30 below the finger.
        Shower{"Bath", roads::kToBath, "down 0 36 726\nframes 1\nmove 0 400 700\n", 394, 670},
        // In the blue treatment, off its rest and held low: the water is 130 left of and 180 above the finger.
        Shower{"Spa", roads::kToFacial, "tap 250 100\nseconds 0.6\ndown 0 600 60\nframes 1\nmove 0 520 330\n", 390,
               510}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
