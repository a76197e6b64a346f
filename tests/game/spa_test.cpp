// The facial spa through the driver: the visit's start for each heroine, the
// tray's scrolling, the cleaning tools over their targets, the cucumber
// slices, a cream treatment from brush to close, and the rinse's rules.
// Touches are aimed at nodes where a dump of the start shows them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Harness.h"
#include "Roads.h"
#include "engine/render/Image.h"

using harness::json;
using roads::node;

namespace {

struct Box {
    double x, y, w, h;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};
Box boxOf(const json& n) { return {n["box"][0], n["box"][1], n["box"][2], n["box"][3]}; }

std::string at(double x, double y) { return std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y)); }
std::string press(double x, double y) { return "down 0 " + at(x, y) + "\n"; }
std::string lift(double x, double y) { return "up 0 " + at(x, y) + "\nframes 1\n"; }
std::string tap(double x, double y) { return "tap " + at(x, y) + "\n"; }
// n moves to one point, a frame after each.
std::string moves(double x, double y, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "move 0 " + at(x, y) + "\nframes 1\n";
    return s;
}

const json& startOf(const std::string& road) {
    static std::map<std::string, json> seen;
    auto it = seen.find(road);
    if (it == seen.end()) it = seen.emplace(road, harness::run(road + "frames 1\n").dump).first;
    return it->second;
}
// The visit as it starts, with heroine 1: where everything is.
const json& start() { return startOf(roads::kToFacial); }

double number(const json& n, const char* field) { return n[field].get<double>(); }
bool parkedAt(const json& n, double where) { return number(n, "x") == where && number(n, "y") == where; }
int opacity(const json& d, const std::string& name) { return node(d, name)["opacity"]; }

const char* const kTrayButtons[] = {"bluemask_cream1",      "foundation_cream2",   "redmask_cream3",
                                    "greenmask_cream4",     "method_eyebrowcutter", "method_pimpleremover",
                                    "method_cucumber",      "method_steam",         "method_wrinklecleaner"};

// Holding the next arrow for n frames scrolls n steps; the slides end a
// second after the last began.
std::string scroll(int steps) {
    if (steps == 0) return "";
    Box arrow = boxOf(node(start(), "nextArrow"));
    return press(arrow.cx(), arrow.cy()) + "frames " + std::to_string(steps) + "\n" + lift(arrow.cx(), arrow.cy()) +
           "seconds 1.1\n";
}

// Where a tray button stands after some steps, and the fewest steps that
// bring it between the arrows.
struct TraySpot {
    int steps;
    double x, y;
};
TraySpot traySpot(const std::string& button, int steps) {
    const json& tray = node(start(), "tray");
    const json& item = node(start(), button);
    return {steps, number(tray, "x") + number(item, "x") - 100 * steps, number(tray, "y") + number(item, "y")};
}
TraySpot traySpot(const std::string& button) {
    int steps = 0;
    while (traySpot(button, steps).x > 560) ++steps;
    return traySpot(button, steps);
}
// Scrolls a button into view from the start, and taps it.
std::string scrollAndTap(const std::string& button) {
    TraySpot s = traySpot(button);
    return scroll(s.steps) + tap(s.x, s.y);
}

// ---------------------------------------------------------------------------

struct Heroine {
    const char* name;
    std::string road;
    const char* face;
    const char* eyes;
};
void PrintTo(const Heroine& h, std::ostream* os) { *os << h.name; }
class SpaStart : public testing::TestWithParam<Heroine> {};

TEST_P(SpaStart, FaceOfTheHeroineTrayAtItsStartAndEffectsParked) {
    const Heroine& h = GetParam();
    harness::Run r = harness::run(h.road + "seconds 5\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json& d = r.dump;
    ASSERT_EQ(d["running"], "wedding_makeover");
    EXPECT_EQ(node(d, "face")["picture"], h.face);
    EXPECT_EQ(node(d, "eyes")["picture"], h.eyes);
    for (const char* member : {"trayIndex", "eyebrowcutterOn", "pimpleremoverOn", "wrinklecleanerOn", "steamOn",
                               "cucumberOn", "brushCream", "showerCream", "towelCream", "lastBrushCream",
                               "lastShowerCream"})
        EXPECT_EQ(d["scene"][member], 0) << member;

    const json& tray = node(d, "tray");
    EXPECT_EQ(tray["class"], "MenuPanel");
    EXPECT_EQ(number(tray, "x"), 1450);
    EXPECT_EQ(number(tray, "y"), 100);
    ASSERT_EQ(tray["children"].size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        const json& b = tray["children"][i];
        EXPECT_EQ(b["name"], kTrayButtons[i]);
        EXPECT_TRUE(b["visible"].get<bool>() && b["enabled"].get<bool>()) << kTrayButtons[i];
    }
    EXPECT_EQ(node(d, "snapshot")["class"], "RenderTexture");

    // The water has filled up where it waits, and costs no drawing there.
    const json& water = node(d, "showerWater");
    EXPECT_EQ(water["particles"], 3500);
    EXPECT_GT(number(water, "y"), 10000);
    EXPECT_GT(d["stats"]["culled"].get<int>(), 3000);
    EXPECT_LT(d["stats"]["quads"].get<int>(), 200);
}

INSTANTIATE_TEST_SUITE_P(
    Spa, SpaStart,
    testing::Values(Heroine{"Heroine1", roads::kToFacial, "character.png", "makeover_eye_back_ipad.png"},
                    Heroine{"Heroine2", roads::toActivity(0, roads::kToLevelWithHeroine2), "Character4_makeover.png",
                            "makeover_eye_2.png"}),
    [](const auto& info) { return std::string(info.param.name); });

// The towel lies over the whole screen, above the shelf and the tray's
// tools: it must leave the bottom rows, where they stand, see-through.
TEST(SpaTowel, LeavesTheShelfAndTheTrayInView) {
    const std::string file = std::filesystem::path(CORVELLA_BINARY).parent_path() / "assets" / "towel.png";
    eng::Image towel;
    std::string error;
    ASSERT_TRUE(towel.load(file, error)) << error;
    ASSERT_EQ(towel.width, 768);
    ASSERT_EQ(towel.height, 1024);
    int covered = 0;
    for (int y = 854; y < towel.height; ++y)
        for (int x = 0; x < towel.width; ++x) covered += (towel.pixel(x, y) & 0xff) != 0;
    EXPECT_EQ(covered, 0) << "pixels of the bottom 170 rows the towel covers";
}

// A held arrow adds a step each frame, each with its own slide, and stops at
// the ends of the range; any lifted finger stops it, wherever it lifts.
TEST(SpaTray, ScrollsWithinItsRangeAndStopsWhenAFingerLifts) {
    Box next = boxOf(node(start(), "nextArrow")), previous = boxOf(node(start(), "previousArrow"));
    auto d = roads::dumpsAfter(
        roads::kToFacial,
        {press(previous.cx(), previous.cy()) + "frames 10", lift(previous.cx(), previous.cy()) + "seconds 1.1",
         press(next.cx(), next.cy()) + "frames 25", "move 0 384 700\n" + lift(384, 700), "seconds 1.1",
         press(previous.cx(), previous.cy()) + "frames 30\n" + lift(previous.cx(), previous.cy()) + "seconds 1.1"});
    EXPECT_EQ(d[0]["scene"]["trayIndex"], 0);
    EXPECT_EQ(node(d[1], "tray")["actions"], 0) << "the previous arrow moved the tray at step 0";
    EXPECT_EQ(number(node(d[1], "tray"), "x"), 1450);

    EXPECT_EQ(d[2]["scene"]["trayIndex"], 21);
    EXPECT_EQ(node(d[2], "tray")["actions"], 21) << "one slide per step, none past the last";
    EXPECT_EQ(number(node(d[2], "nextArrow"), "scaleX"), 1.5);
    EXPECT_EQ(d[2]["schedules"]["next_btn_method"], "every frame");

    EXPECT_FALSE(d[3]["schedules"].contains("next_btn_method"));
    EXPECT_EQ(number(node(d[3], "nextArrow"), "scaleX"), 1);
    EXPECT_NEAR(number(node(d[4], "tray"), "x"), 1450 - 21 * 100, 0.01);
    EXPECT_EQ(roads::count(d[4]["log"], "press nextBtn"), 1);

    EXPECT_EQ(d[5]["scene"]["trayIndex"], 0);
    EXPECT_NEAR(number(node(d[5], "tray"), "x"), 1450, 0.01);
}

// ---------------------------------------------------------------------------
// The cleaning tools: chosen by a tap, dragged with the probe over a target
// for some moves, put back when the finger lifts.

struct ToolCase {
    const char* what;
    const char* button;
    const char* flag;
    const char* inHand;
    const char* target;     // what the probe is held over
    double probeLeft, probeUp;
    int moves;
    std::function<void(const json& after)> check;
};
void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.what; }
class SpaTool : public testing::TestWithParam<ToolCase> {};

TEST_P(SpaTool, WorksOnItsTargetWhileDraggedAndGoesBackWhenLifted) {
    const ToolCase& c = GetParam();
    Box target = boxOf(node(start(), c.target));
    double x = target.cx() + c.probeLeft, y = target.cy() - c.probeUp;
    TraySpot spot = traySpot(c.button);
    auto d = roads::dumpsAfter(roads::kToFacial, {scrollAndTap(c.button), press(x, y) + moves(x, y, c.moves),
                                                  lift(x, y), tap(spot.x, spot.y) + press(x, y) + lift(x, y)});
    EXPECT_EQ(d[0]["scene"][c.flag], 1) << "the tap that chose the tool put it back";

    const json& dragging = d[1];
    EXPECT_NEAR(number(node(dragging, c.inHand), "x"), x, 1e-3);
    EXPECT_NEAR(number(node(dragging, c.inHand), "y"), y, 1e-3);
    for (const char* b : kTrayButtons) {
        EXPECT_FALSE(node(dragging, b)["enabled"].get<bool>()) << b << " answers while a tool is dragged";
        EXPECT_EQ(node(dragging, b)["visible"].get<bool>(), std::string(b) != c.button) << b;
    }

    const json& after = d[2];
    EXPECT_EQ(after["scene"][c.flag], 0);
    EXPECT_TRUE(parkedAt(node(after, c.inHand), 100000));
    for (const char* b : kTrayButtons)
        EXPECT_TRUE(node(after, b)["enabled"].get<bool>() && node(after, b)["visible"].get<bool>()) << b;
    c.check(after);
    c.check(d[3]);  // chosen once more and lifted without a move, it changed nothing
}

const ToolCase kToolCases[] = {
    {"CutterTakesTheFirstHairItMeets", "method_eyebrowcutter", "eyebrowcutterOn", "eyebrowCutter", "leftBrowHair0",
     145, 12, 1,
     [](const json& d) {
         EXPECT_TRUE(parkedAt(node(d, "leftBrowHair0"), 20000));
         EXPECT_FALSE(parkedAt(node(d, "leftBrowHair1"), 20000)) << "two hairs of one brow in one move";
         EXPECT_FALSE(parkedAt(node(d, "rightBrowHair0"), 20000));
         EXPECT_EQ(node(d, "eyebrowCutter")["picture"], "eyebrow_cutter_ani2.png") << "for the rest of the visit";
     }},
    {"PimpleRemoverTakesOnePimple", "method_pimpleremover", "pimpleremoverOn", "pimpleRemover", "pimple0", 100, 12, 3,
     [](const json& d) {
         EXPECT_TRUE(parkedAt(node(d, "pimple0"), 20000));
         for (int i = 1; i <= 10; ++i) EXPECT_FALSE(parkedAt(node(d, "pimple" + std::to_string(i)), 20000)) << i;
     }},
    {"LeftWrinkleAfter49Moves", "method_wrinklecleaner", "wrinklecleanerOn", "wrinkleCleaner", "leftWrinkle", 170, 12,
     49,
     [](const json& d) {
         EXPECT_EQ(opacity(d, "leftWrinkle"), 10);
         EXPECT_EQ(opacity(d, "rightWrinkle"), 255);
     }},
    {"LeftWrinkleGoneAfter50", "method_wrinklecleaner", "wrinklecleanerOn", "wrinkleCleaner", "leftWrinkle", 170, 12,
     50, [](const json& d) { EXPECT_EQ(opacity(d, "leftWrinkle"), 0); }},
    {"RightWrinkleAfter123Moves", "method_wrinklecleaner", "wrinklecleanerOn", "wrinkleCleaner", "rightWrinkle", 170,
     12, 123,
     [](const json& d) {
         EXPECT_EQ(opacity(d, "rightWrinkle"), 9);
         EXPECT_EQ(opacity(d, "leftWrinkle"), 255);
     }},
    {"RightWrinkleGoneAfter124", "method_wrinklecleaner", "wrinklecleanerOn", "wrinkleCleaner", "rightWrinkle", 170,
     12, 124, [](const json& d) { EXPECT_EQ(opacity(d, "rightWrinkle"), 0); }},
    {"SteamerOnlyPuffs", "method_steam", "steamOn", "steamer", "pimple7", 0, 0, 5,
     [](const json& d) {
         EXPECT_GT(number(node(d, "steamCloud"), "y"), 100000) << "the cloud went back above the screen";
         EXPECT_FALSE(parkedAt(node(d, "pimple7"), 20000));
         EXPECT_EQ(opacity(d, "leftWrinkle"), 255);
         EXPECT_EQ(opacity(d, "rightWrinkle"), 255);
     }},
};
INSTANTIATE_TEST_SUITE_P(Spa, SpaTool, testing::ValuesIn(kToolCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(SpaTool, SteamCloudRisesAboveTheFinger) {
    harness::Run r = harness::run(roads::kToFacial + scrollAndTap("method_steam") + press(400, 500) + moves(400, 500, 2));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_NEAR(number(node(r.dump, "steamCloud"), "x"), 400, 1e-3);
    EXPECT_NEAR(number(node(r.dump, "steamCloud"), "y"), 540, 1e-3);
}

// The dish lays the slices on the eyes; only a touch that ends on a slice
// takes them off; choosing a tool takes them away at once.
TEST(SpaCucumber, SlicesComeAndGo) {
    TraySpot dish = traySpot("method_cucumber"), remover = traySpot("method_pimpleremover", dish.steps);
    auto d = roads::dumpsAfter(roads::kToFacial, {scroll(dish.steps) + tap(dish.x, dish.y), tap(600, 800),
                                                  tap(255, 515), tap(dish.x, dish.y) + tap(remover.x, remover.y)});
    EXPECT_EQ(d[0]["scene"]["cucumberOn"], 1);
    EXPECT_EQ(number(node(d[0], "leftCucumber"), "x"), 255);
    EXPECT_EQ(number(node(d[0], "rightCucumber"), "x"), 492);
    EXPECT_EQ(number(node(d[0], "rightCucumber"), "y"), 515);
    EXPECT_EQ(node(d[0], "method_cucumber")["picture"], "dish.png");

    EXPECT_EQ(d[1]["scene"]["cucumberOn"], 1) << "a touch that ended elsewhere";
    EXPECT_EQ(number(node(d[1], "leftCucumber"), "x"), 255);

    EXPECT_EQ(d[2]["scene"]["cucumberOn"], 0);
    EXPECT_TRUE(parkedAt(node(d[2], "leftCucumber"), 20000));
    EXPECT_TRUE(parkedAt(node(d[2], "rightCucumber"), 20000));
    EXPECT_EQ(node(d[2], "method_cucumber")["picture"], "cucumber2_dish.png");

    EXPECT_EQ(d[3]["scene"]["pimpleremoverOn"], 1);
    EXPECT_TRUE(parkedAt(node(d[3], "leftCucumber"), 20000));
    EXPECT_EQ(node(d[3], "method_cucumber")["picture"], "cucumber2_dish.png");
}

// ---------------------------------------------------------------------------
// The creams. A treatment's tools stand where the start of one shows them.

struct Treatment {
    Box brush, towel, shower, mask;
    double showerX, showerY;  // a point on the part of the shower that shows
};
Treatment treatmentOf(const char* button, const char* cream) {
    static std::map<std::string, Treatment> seen;
    auto it = seen.find(button);
    if (it != seen.end()) return it->second;
    harness::Run r = harness::run(roads::kToFacial + scrollAndTap(button) + "seconds 0.6\n");
    const json& d = r.dump;
    std::string c = cream;
    Treatment t{boxOf(node(d, c + "Brush")), boxOf(node(d, c + "Towel")), boxOf(node(d, c + "Shower")),
                boxOf(node(d, "creamMask")), 0, 0};
    t.showerX = t.shower.cx();
    t.showerY = std::min(t.shower.y + t.shower.h - 20, 60.0);
    return seen.emplace(button, t).first->second;
}

// Picks the brush up and strokes the middle of the mask: the first stroke
// starts off the mask, so it paints from the second on.
std::string paint(const Treatment& t, int strokes) {
    return press(t.brush.cx(), t.brush.cy()) + moves(t.mask.cx(), t.mask.cy(), strokes + 1) +
           lift(t.mask.cx(), t.mask.cy());
}
const double kRinseY = 380;
std::string rinse(const Treatment& t, double x, double y, int n) {
    return press(t.showerX, t.showerY) + moves(x, y, n);
}

// The foundation cream from its tray button to the close button: painted
// up in 3s to 240 and then set, rinsed down in 85 moves, the 86th taking
// its dirt and raising the drops, each further move raising them by 1; the
// towel dries them in 3s and below 16 at once.
TEST(SpaCream, FoundationFromBrushToClose) {
    Treatment t = treatmentOf("foundation_cream2", "foundation");
    double x = t.mask.cx(), y = kRinseY;
    Box drop0 = boxOf(node(start(), "drop0"));
    harness::Run run;
    auto d = roads::dumpsAfter(
        roads::kToFacial,
        {scrollAndTap("foundation_cream2") + "seconds 0.6", paint(t, 80), paint(t, 81), rinse(t, x, y, 85),
         moves(x, y, 1), moves(x, y, 15) + lift(x, y),
         press(t.towel.cx(), t.towel.cy()) + moves(drop0.cx(), drop0.cy(), 1), moves(drop0.cx(), drop0.cy(), 1),
         lift(drop0.cx(), drop0.cy()), tap(714, 419) + "frames 1"},
        &run);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    EXPECT_FALSE(node(d[0], "tray")["visible"].get<bool>());
    EXPECT_FALSE(node(d[0], "nextArrow")["visible"].get<bool>());
    EXPECT_EQ(node(d[0], "creamMask")["picture"], "pink_mask.png");
    EXPECT_EQ(number(node(d[0], "close"), "x"), 714);
    EXPECT_FALSE(node(d[0], "bluemask_cream1")["enabled"].get<bool>());
    EXPECT_TRUE(node(d[0], "foundation_cream2")["enabled"].get<bool>());

    EXPECT_EQ(opacity(d[1], "creamMask"), 240);
    EXPECT_EQ(d[1]["scene"]["lastBrushCream"], 20);
    EXPECT_EQ(d[1]["scene"]["brushCream"], 0) << "the brush went back when the finger lifted";
    EXPECT_EQ(number(node(d[1], "foundationBrush"), "x"), 172);
    EXPECT_EQ(opacity(d[2], "creamMask"), 255) << "picking the brush up again starts from 0";

    EXPECT_EQ(opacity(d[3], "creamMask"), 0);
    EXPECT_EQ(d[3]["scene"]["showerCream"], 20);
    EXPECT_EQ(opacity(d[3], "dirt1"), 0);
    EXPECT_EQ(number(node(d[3], "dirt1"), "x"), 379) << "still in place until the mask is off";
    EXPECT_EQ(opacity(d[3], "drop0"), 0);
    EXPECT_EQ(roads::count(d[3]["log"], "mask2 shower down opacity"), 85);

    EXPECT_TRUE(parkedAt(node(d[4], "dirt1"), 100000));
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(opacity(d[4], "drop" + std::to_string(i)), 1) << i;
    EXPECT_EQ(opacity(d[5], "drop4"), 16);
    EXPECT_GT(number(node(d[5], "showerWater"), "y"), 10000) << "the water went back above the screen";

    EXPECT_EQ(opacity(d[6], "drop0"), 13);
    EXPECT_FALSE(node(d[6], "foundationTowel")["visible"].get<bool>());
    EXPECT_TRUE(node(d[6], "foundationMovingTowel")["visible"].get<bool>());
    EXPECT_EQ(opacity(d[7], "drop0"), 0);
    EXPECT_EQ(opacity(d[7], "drop4"), 16) << "a drop away from the towel";
    EXPECT_TRUE(node(d[8], "foundationTowel")["visible"].get<bool>());
    EXPECT_TRUE(parkedAt(node(d[8], "foundationMovingTowel"), 20000));

    const json& closed = d[9];
    EXPECT_TRUE(node(closed, "tray")["visible"].get<bool>());
    EXPECT_TRUE(node(closed, "previousArrow")["visible"].get<bool>());
    for (const char* tool : {"close", "foundationBrush", "foundationTowel", "foundationShower"})
        EXPECT_TRUE(parkedAt(node(closed, tool), 100000)) << tool;
    for (const char* b : {"bluemask_cream1", "foundation_cream2", "redmask_cream3", "greenmask_cream4"})
        EXPECT_TRUE(node(closed, b)["enabled"].get<bool>()) << b;
    EXPECT_EQ(opacity(closed, "creamMask"), 0);
    EXPECT_EQ(opacity(closed, "drop4"), 0);
}

// Which shower moves rinse: only at or below the line, only after the same
// cream's brush, and for the blue cream only where its probe meets the mask.
struct Spot {
    double x, y;
};
struct RinseCase {
    const char* what;
    const char* button;
    const char* cream;
    const char* dirt;
    const char* logLine;
    bool painted;
    std::function<Spot(const Box& mask)> finger;  // where the shower is held
    bool rinses;
};
void PrintTo(const RinseCase& c, std::ostream* os) { *os << c.what; }
class SpaRinse : public testing::TestWithParam<RinseCase> {};

TEST_P(SpaRinse, RinsesOnlyWhereAndWhenItMay) {
    const RinseCase& c = GetParam();
    Treatment t = treatmentOf(c.button, c.cream);
    Spot f = c.finger(t.mask);
    const int n = 10;
    harness::Run r = harness::run(roads::kToFacial + scrollAndTap(c.button) + "seconds 0.6\n" +
                                  (c.painted ? paint(t, 81) : "") + rinse(t, f.x, f.y, n));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json& d = r.dump;
    int mask = c.painted ? 255 : 0;
    EXPECT_EQ(opacity(d, "creamMask"), c.rinses ? mask - 3 * n : mask);
    EXPECT_EQ(roads::count(d["log"], c.logLine), c.rinses ? n : 0);
    EXPECT_EQ(opacity(d, c.dirt) == 0, c.rinses);
    EXPECT_EQ(d["scene"]["lastShowerCream"], d["scene"]["showerCream"]) << "held, even above the line";
    EXPECT_TRUE(node(d, "snapshot")["held"].get<bool>()) << "the face as it was, dirt and all, stays in the canvas";
}

// The blue shower's probe is 130 left of and 100 below the finger.
Spot probeOnMask(const Box& m) { return {m.cx() + 130, 380}; }
Spot probeRightOfMask(const Box& m) { return {m.x + m.w + 130 + 40, 380}; }

const RinseCase kRinseCases[] = {
    {"AtTheLine", "foundation_cream2", "foundation", "dirt1", "mask2 shower down opacity", true,
     [](const Box&) { return Spot{450, 390}; }, true},
    {"AboveTheLine", "foundation_cream2", "foundation", "dirt1", "mask2 shower down opacity", true,
     [](const Box&) { return Spot{450, 391}; }, false},
    {"BeforeAnyBrush", "foundation_cream2", "foundation", "dirt1", "mask2 shower down opacity", false,
     [](const Box&) { return Spot{450, 380}; }, false},
    {"BlueWithItsProbeOnTheMask", "bluemask_cream1", "blue", "dirt4", "mask1 shower down opacity", true, probeOnMask,
     true},
    {"BlueWithItsProbeOffTheMask", "bluemask_cream1", "blue", "dirt4", "mask1 shower down opacity", true,
     probeRightOfMask, false},
    {"RedRinsesFromAnywhereLowEnough", "redmask_cream3", "red", "dirt3", "mask3 shower down opacity", true,
     probeRightOfMask, true},
};
INSTANTIATE_TEST_SUITE_P(Spa, SpaRinse, testing::ValuesIn(kRinseCases),
                         [](const auto& info) { return std::string(info.param.what); });

// The snapshot is the face the player sees: once the close button has
// redrawn it, a rinsed-off layer of dirt is gone from it. Two visits alike
// in every frame but the rinse tell it by their pictures.
TEST(SpaSnapshot, CloseRedrawsTheFaceWithoutTheRinsedDirt) {
    Treatment t = treatmentOf("foundation_cream2", "foundation");
    std::string dir = harness::tempDir();
    auto visit = [&](double showerY, const std::string& name) {
        harness::Run r = harness::run(roads::kToFacial + scrollAndTap("foundation_cream2") + "seconds 0.6\n" +
                                      paint(t, 81) + rinse(t, 450, showerY, 90) + lift(450, showerY) + tap(714, 419) +
                                      "screenshot " + dir + "/" + name + "-closed.png\n");
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        return r.dump;
    };
    json rinsed = visit(380, "rinsed"), kept = visit(391, "kept");
    ASSERT_TRUE(parkedAt(node(rinsed, "dirt1"), 100000));
    ASSERT_EQ(opacity(kept, "dirt1"), 255);
    std::string closedRinsed = harness::readFile(dir + "/rinsed-closed.png");
    ASSERT_FALSE(closedRinsed.empty());
    EXPECT_NE(closedRinsed, harness::readFile(dir + "/kept-closed.png")) << "the snapshot still shows the dirt";
}

// Two fingers, or a second choice before the first is used: the tool last
// chosen is the one in play, and no tool is left on the face or the tray
// left dead when the fingers lift.
struct TwoHands {
    const char* what;
    std::function<std::string()> script;  // after the road to the spa
    std::function<void(const json& after)> check;
};
void PrintTo(const TwoHands& c, std::ostream* os) { *os << c.what; }
class SpaTwoHands : public testing::TestWithParam<TwoHands> {};

TEST_P(SpaTwoHands, LeaveOnlyTheToolInPlay) {
    harness::Run r = harness::run(roads::kToFacial + GetParam().script());
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    GetParam().check(r.dump);
}

void expectTrayAnswers(const json& d) {
    for (const char* b : kTrayButtons)
        EXPECT_TRUE(node(d, b)["enabled"].get<bool>() && node(d, b)["visible"].get<bool>()) << b;
}

const TwoHands kTwoHands[] = {
    // The wrinkle cleaner is looked for before the steamer, and lies after it on the tray.
    {"AnEarlierToolChosenSecondIsTheOneInPlay",
     [] {
         // Both in view at once: a touch on an arrow in between would put the first back.
         TraySpot cleaner = traySpot("method_wrinklecleaner"), steam = traySpot("method_steam", cleaner.steps);
         EXPECT_GT(steam.x, 120);
         return scroll(cleaner.steps) + tap(steam.x, steam.y) + tap(cleaner.x, cleaner.y) + press(400, 500) +
                moves(400, 500, 2);
     },
     [](const json& d) {
         EXPECT_EQ(d["scene"]["wrinklecleanerOn"], 1);
         EXPECT_EQ(d["scene"]["steamOn"], 0) << "the tool chosen first went back";
         EXPECT_NEAR(number(node(d, "wrinkleCleaner"), "x"), 400, 1e-3);
         EXPECT_TRUE(parkedAt(node(d, "steamer"), 100000));
     }},
    {"AFingerAlreadyOnTheFacePutsTheToolBackWhenItLifts",
     [] {
         return "down 1 400 500\nframes 1\n" + scrollAndTap("method_eyebrowcutter") +
                "move 1 400 500\nframes 1\nmove 1 410 500\nframes 1\nup 1 410 500\nframes 1\n";
     },
     [](const json& d) {
         EXPECT_EQ(d["scene"]["eyebrowcutterOn"], 0);
         EXPECT_TRUE(parkedAt(node(d, "eyebrowCutter"), 100000));
         expectTrayAnswers(d);
     }},
    {"ClosingATreatmentPutsBackTheBrushAnotherFingerHolds",
     [] {
         Treatment blue = treatmentOf("bluemask_cream1", "blue");
         Treatment foundation = treatmentOf("foundation_cream2", "foundation");
         TraySpot spot = traySpot("foundation_cream2", traySpot("bluemask_cream1").steps);
         return scrollAndTap("bluemask_cream1") + "seconds 0.6\n" + "down 1 " + at(blue.brush.cx(), blue.brush.cy()) +
                "\nframes 1\nmove 1 " + at(spot.x, spot.y) + "\nframes 1\n" + tap(714, 419) + "move 1 " + at(blue.mask.cx(), blue.mask.cy()) +
                "\nframes 1\nup 1 " + at(blue.mask.cx(), blue.mask.cy()) + "\nframes 1\n" + tap(spot.x, spot.y) +
                "seconds 0.6\n" + press(foundation.brush.cx(), foundation.brush.cy());
     },
     [](const json& d) {
         EXPECT_EQ(d["scene"]["brushCream"], 20) << "the foundation's own brush is the one picked up";
         EXPECT_TRUE(parkedAt(node(d, "blueBrush"), 100000));
         EXPECT_EQ(opacity(d, "creamMask"), 0);
     }},
};
INSTANTIATE_TEST_SUITE_P(Spa, SpaTwoHands, testing::ValuesIn(kTwoHands),
                         [](const auto& info) { return std::string(info.param.what); });

// Where a node is drawn among its siblings.
struct Drawn {
    int z = 0;
    size_t order = 0;
    bool operator>(const Drawn& o) const { return z != o.z ? z > o.z : order > o.order; }
};
Drawn drawn(const json& tree, const std::string& name) {
    const json& children = tree.contains("children") ? tree["children"] : json::array();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]["name"] == name) return {children[i]["z"].get<int>(), i};
    for (const json& c : children) {
        Drawn d = drawn(c, name);
        if (d.z || d.order) return d;
    }
    return {};
}

// The towel lies over her hair: whatever is in the finger is drawn over it.
TEST(SpaTowel, ToolsInHandAreDrawnOverIt) {
    const json& tree = start()["tree"];
    Drawn towel = drawn(tree, "towelOverlay");
    ASSERT_GT(towel.order, 0u);
    for (const char* tool : {"eyebrowCutter", "pimpleRemover", "wrinkleCleaner", "steamer", "steamCloud", "blueBrush",
                             "foundationBrush", "redBrush", "greenBrush", "blueShower", "blueTowel"})
        EXPECT_TRUE(drawn(tree, tool) > towel) << tool;
}

}  // namespace
