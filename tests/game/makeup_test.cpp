// The make-up table through the driver: how it starts, what each choice
// hands to the wardrobe, painting stroke by stroke, the applicator's way in
// and out of the hand, the arrows, and the look surviving a visit to the
// wardrobe.
#include <gtest/gtest.h>

#include "Harness.h"
#include "MakeUpTable.h"
#include "Roads.h"
#include "engine/render/Image.h"

#include <cmath>
#include <filesystem>
#include <map>

using harness::json;
using roads::node;

namespace {

json rgb(int r, int g, int b) { return json::array({r, g, b}); }

// The three shared channels of one part and side, as a colour.
json shared(const json& dump, const std::string& part, const std::string& side) {
    const json& s = dump["state"];
    std::string p = "new_" + part + "_" + side + "_";
    return rgb(s[p + "R"], s[p + "G"], s[p + "B"]);
}

struct Heroine {
    const char* what;
    std::string road;
    const char* face;
    const char* eyeBack;
};
void PrintTo(const Heroine& h, std::ostream* os) { *os << h.what; }

class MakeUpStart : public testing::TestWithParam<Heroine> {};

// The bare face: every panel parked off the screen, the row on the shelf,
// the close button hidden, nothing in hand, the heroine's own pictures.
TEST_P(MakeUpStart, BareFaceAndNoPanelOnScreen) {
    const Heroine& h = GetParam();
    json d = table::dumpAfter(h.road);
    ASSERT_EQ(d["running"], "MakeUp");
    EXPECT_EQ(node(d, "heroine")["picture"], h.face);
    EXPECT_EQ(node(d, "eyeBack")["picture"], h.eyeBack);
    for (int n = 1; n <= 18; ++n) {
        const json& panel = node(d, "panel" + std::to_string(n));
        SCOPED_TRACE(n);
        ASSERT_FALSE(panel.empty());
        EXPECT_EQ(panel["class"], "MenuPanel");
        EXPECT_GE(panel["y"].get<double>(), 1024 + 500) << "parked far above the screen";
    }
    EXPECT_FALSE(node(d, "closeMenu")["visible"]);
    EXPECT_TRUE(node(d, "categoryRow")["visible"]);
    EXPECT_NEAR(node(d, "categoryRow")["y"].get<double>(), 1024 * 80.0 / 1054, 1e-3);
    EXPECT_EQ(node(d, "lipColour")["opacity"], 0);
    EXPECT_TRUE(node(d, "blueEyes")["visible"]);
    EXPECT_FALSE(node(d, "tintedEyes")["visible"]);
    EXPECT_FALSE(node(d, "earring")["visible"]);
    EXPECT_EQ(node(d, "hair")["picture"], "makeup_hair_1.png");
    EXPECT_EQ(node(d, "leftLash7")["color"], rgb(0, 0, 0));
    const json& s = d["scene"];
    EXPECT_EQ(s["activeTool"], 0);
    EXPECT_EQ(s["openCategory"], 0);
    EXPECT_EQ(s["categoryOpen"], 0);
    EXPECT_EQ(s["menuState"], 1);
    EXPECT_EQ(roads::count(d["analytics"], d["analytics"].back()), 1);
    EXPECT_NE(d["analytics"].back().get<std::string>().find("&cd=MakeUp&"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Heroines, MakeUpStart,
    testing::Values(Heroine{"First", roads::kToMakeUp, "Characters- 1.png", "makeup_eye_back.png"},
                    Heroine{"Second", roads::toActivity(2, roads::kToLevelWithHeroine2), "Characters-4.png",
                            "makeup_eyeback_2.png"}),
    [](const auto& info) { return std::string(info.param.what); });

// What one choice writes for the wardrobe, and what it puts in hand.
struct Choice {
    const char* what;
    const char* category;  // the category button's action
    const char* panel;
    int tag;
    json state;  // shared values after the choice
    int tool;    // activeTool after the release that chose
};
void PrintTo(const Choice& c, std::ostream* os) { *os << c.what; }

class MakeUpChoice : public testing::TestWithParam<Choice> {};

TEST_P(MakeUpChoice, WritesItsTagAndPutsItsApplicatorInHand) {
    const Choice& c = GetParam();
    json d = table::dumpAfter(table::choose(c.category, c.panel, c.tag));
    ASSERT_EQ(d["running"], "MakeUp");
    for (auto& [key, value] : c.state.items()) EXPECT_EQ(d["state"][key], value) << key;
    EXPECT_EQ(d["scene"]["activeTool"], c.tool);
    EXPECT_EQ(d["scene"]["choiceRelease"], 0) << "the choosing release is over";
}

INSTANTIATE_TEST_SUITE_P(
    Categories, MakeUpChoice,
    testing::Values(
        Choice{"NoBlush", "blush_method", "panel1", 1, {{"blush_synk_id", 1}}, 0},
        Choice{"Blush", "blush_method", "panel1", 7, {{"blush_synk_id", 7}}, 10},
        Choice{"NoLipstick", "lipsstick_method", "panel4", 1, {{"lips_synk_id", 1}}, 0},
        Choice{"Lipstick", "lipsstick_method", "panel4", 4, {{"lips_synk_id", 4}}, 50},
        Choice{"EyeShadow", "eyeshadow_method", "panel6", 3, {{"eyeshadow_synk_id", 3}}, 20},
        Choice{"Earring", "earrings_method", "panel9", 3, {{"earring_synk_id", 3}}, 0},
        Choice{"EyeColour", "eyecolor_method", "panel10", 5, {{"eyeball_synk_id", 5}}, 0},
        Choice{"Eyebrows", "eyebraw_method", "panel12", 6, {{"eyebro_synk_id", 6}}, 30},
        Choice{"Hair", "hair_method", "panel14", 4, {{"hair_synk_id", 4}}, 0},
        Choice{"Eyeliner", "eyeliner_method", "panel15", 9, {{"eyeliner_synk_id", 9}}, 40},
        Choice{"Eyelashes", "eyelesh_method", "panel18", 12, {{"eyelash_synk_id", 12}}, 60},
        // Far along its panel: the arrows bring it within reach first.
        Choice{"LastBlush", "blush_method", "panel1", 30, {{"blush_synk_id", 30}}, 10}),
    [](const auto& info) { return std::string(info.param.what); });

// Eye colour, earrings and hair show at once, with no applicator; the
// no-earring item takes the earring off again.
TEST(MakeUp, EyeColourEarringAndHairShowAtOnce) {
    std::string s = table::choose("eyecolor_method", "panel10", 5) + table::kClose;
    s = table::choose("hair_method", "panel14", 4, s) + table::kClose;
    s = table::choose("earrings_method", "panel9", 3, s);
    auto d = roads::dumpsAfter(s, {"", table::tapItem(table::dumpAfter(s), "panel9", "panel9Item0")});
    EXPECT_TRUE(node(d[0], "tintedEyes")["visible"]);
    EXPECT_EQ(node(d[0], "tintedEyes")["color"], rgb(2, 77, 116));
    EXPECT_FALSE(node(d[0], "blueEyes")["visible"]);
    EXPECT_TRUE(node(d[0], "hair")["visible"]);
    EXPECT_EQ(node(d[0], "hair")["picture"], "makeup_hair_4.png");
    EXPECT_TRUE(node(d[0], "earring")["visible"]);
    EXPECT_EQ(node(d[0], "earring")["picture"], "makeup_earring_char_3.png");
    EXPECT_FALSE(node(d[1], "earring")["visible"]);
    EXPECT_EQ(d[1]["state"]["earring_synk_id"], 0);
    EXPECT_EQ(d[1]["state"]["eyeball_synk_id"], 5);
}

// Stroke by stroke: a layer grows by its step to 240, then fills at once,
// and only the side under the painting point changes and is handed on.
struct Stroke {
    const char* what;
    const char* category;
    const char* panel;
    int tag;
    const char* layer;      // the layer painted
    double dx, dy;          // the finger, from the layer's centre
    int strokes;            // to full opacity
    int beforeLast;         // opacity one stroke earlier
    const char* part;       // shared colour written ("" for none)
    const char* side;       // ... of this side
    json colour;
};
void PrintTo(const Stroke& c, std::ostream* os) { *os << c.what; }

class MakeUpStroke : public testing::TestWithParam<Stroke> {};

TEST_P(MakeUpStroke, StepsToFullAndHandsOnOnlyThatSide) {
    const Stroke& c = GetParam();
    std::string chosen = table::choose(c.category, c.panel, c.tag);
    table::Point layer = table::centre(table::dumpAfter(chosen), c.layer);
    table::Point finger{layer.x + c.dx, layer.y + c.dy};
    auto d = roads::dumpsAfter(chosen, {table::rub(finger, c.strokes - 1, false), "move 0 " + table::at(finger)});
    EXPECT_EQ(node(d[0], c.layer)["opacity"], c.beforeLast);
    EXPECT_EQ(node(d[1], c.layer)["opacity"], 255);
    if (*c.part) {
        EXPECT_EQ(shared(d[1], c.part, c.side), c.colour);
        std::string other = std::string(c.side) == "left" ? "right" : "left";
        EXPECT_EQ(shared(d[1], c.part, other), rgb(0, 0, 0)) << "the other side was not painted";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Applicators, MakeUpStroke,
    testing::Values(
        Stroke{"Blush", "blush_method", "panel1", 7, "leftCheek", 0, 0, 81, 240, "eyeblush", "left",
               rgb(218, 112, 214)},
        Stroke{"EyeShadow", "eyeshadow_method", "panel6", 3, "rightEyeShadow", 0, 0, 81, 240, "eyeshad", "right",
               rgb(255, 62, 150)},
        Stroke{"Lipstick", "lipsstick_method", "panel4", 4, "lipColour", 0, 0, 9, 240, "", "", {}},
        // Pencil and pen paint 50 left and 50 up of the finger.
        Stroke{"Eyebrow", "eyebraw_method", "panel12", 3, "leftEyebrowColour", 50, -50, 6, 250, "eyebro", "left",
               rgb(34, 21, 12)},
        // The liner on the screen's right is the wardrobe's left one.
        Stroke{"Eyeliner", "eyeliner_method", "panel15", 9, "rightLinerColour", 50, -50, 81, 240, "eyeliner",
               "left", rgb(108, 90, 166)}),
    [](const auto& info) { return std::string(info.param.what); });

// A brow's base stays until its colour is full, then only the colour shows
// over the bare face's black brow.
TEST(MakeUp, EyebrowBaseGoesOnlyWhenItsColourIsFull) {
    std::string chosen = table::choose("eyebraw_method", "panel12", 3);
    table::Point brow = table::centre(table::dumpAfter(chosen), "leftEyebrowColour");
    table::Point finger{brow.x + 50, brow.y - 50};
    auto d = roads::dumpsAfter(chosen, {table::rub(finger, 5, false), "move 0 " + table::at(finger)});
    EXPECT_TRUE(node(d[0], "leftEyebrow")["visible"]);
    EXPECT_FALSE(node(d[1], "leftEyebrow")["visible"]);
    EXPECT_TRUE(node(d[1], "rightEyebrow")["visible"]);
    EXPECT_TRUE(node(d[1], "leftFaceBrow")["visible"]);
    EXPECT_EQ(d[1]["scene"]["leftEyebrowPainted"], 100);
    EXPECT_EQ(d[1]["scene"]["rightEyebrowPainted"], 0);
}

// The release that chooses keeps the applicator in hand and its item out
// of the panels; the next touch paints, and its end puts both back.
TEST(MakeUp, ChoosingReleaseKeepsTheApplicatorTheNextTouchPutsItAway) {
    std::string chosen = table::choose("lipsstick_method", "panel4", 3);
    table::Point lips = table::centre(table::dumpAfter(chosen), "lipsArea");
    auto d = roads::dumpsAfter(chosen, {"", table::rub(lips, 2, false), "up 0 " + table::at(lips) + "\nframes 1"});
    EXPECT_EQ(d[0]["scene"]["activeTool"], 50);
    EXPECT_TRUE(node(d[0], "lipstickBody")["visible"]);
    EXPECT_FALSE(node(d[0], "panel4Item3")["visible"]);
    EXPECT_FALSE(node(d[0], "panel5Item3")["visible"]);
    EXPECT_EQ(d[0]["scene"]["chosenLipstick"], 3);
    EXPECT_NEAR(node(d[1], "lipstickBody")["x"].get<double>(), lips.x, 1e-3) << "dragged to the finger";
    EXPECT_EQ(node(d[1], "lipColour")["opacity"], 60);
    EXPECT_EQ(d[2]["scene"]["activeTool"], 0);
    EXPECT_FALSE(node(d[2], "lipstickBody")["visible"]);
    EXPECT_FALSE(node(d[2], "lipstickBullet")["visible"]);
    EXPECT_TRUE(node(d[2], "panel4Item3")["visible"]);
    EXPECT_TRUE(node(d[2], "panel5Item3")["visible"]);
    EXPECT_EQ(d[2]["scene"]["chosenLipstick"], 0);
    EXPECT_TRUE(harness::logged(d[2], "lips_int=3"));
    EXPECT_EQ(node(d[2], "lipColour")["opacity"], 60) << "the paint stays on";
}

// A touch that ends on a menu that keeps it (close) leaves the lipstick in
// hand; the next category's applicator sends it back before it comes.
TEST(MakeUp, AnotherCategorysApplicatorGoesBackFirst) {
    std::string s = table::choose("lipsstick_method", "panel4", 3) + table::kClose;
    json d = table::dumpAfter(table::choose("blush_method", "panel1", 5, s));
    EXPECT_EQ(d["scene"]["activeTool"], 10);
    EXPECT_TRUE(node(d, "blushBrush")["visible"]);
    EXPECT_FALSE(node(d, "lipstickBody")["visible"]);
    EXPECT_TRUE(node(d, "panel4Item3")["visible"]);
    EXPECT_EQ(d["state"]["lips_synk_id"], 3) << "the choice itself stays";
}

// Choosing again after painting keeps the painted colour on that side's
// base brow and in the shared state; the new colour starts from nothing.
TEST(MakeUp, EyebrowReChooseKeepsThePaintedColour) {
    std::string chosen = table::choose("eyebraw_method", "panel12", 3);
    table::Point brow = table::centre(table::dumpAfter(chosen), "leftEyebrowColour");
    std::string painted = chosen + table::rub({brow.x + 50, brow.y - 50}, 6);
    json d = table::dumpAfter(painted + table::tapItem(table::dumpAfter(painted), "panel12", "panel12Item7"));
    EXPECT_EQ(d["state"]["eyebro_synk_id"], 7);
    EXPECT_TRUE(node(d, "leftEyebrow")["visible"]);
    EXPECT_EQ(node(d, "leftEyebrow")["color"], rgb(34, 21, 12));
    EXPECT_EQ(node(d, "rightEyebrow")["color"], rgb(0, 0, 0)) << "the right side was never painted";
    EXPECT_EQ(shared(d, "eyebro", "left"), rgb(34, 21, 12));
    EXPECT_EQ(shared(d, "eyebro", "right"), rgb(0, 0, 0));
    EXPECT_EQ(node(d, "leftEyebrowColour")["opacity"], 0);
    EXPECT_EQ(node(d, "leftEyebrowColour")["color"], rgb(75, 0, 130));
    EXPECT_EQ(d["scene"]["leftEyebrowPainted"], 0);
}

// Lash colour 10 shows one colour in its swatch and paints another.
TEST(MakeUp, LashTenPaintsItsOwnColour) {
    std::string open = table::openCategory("eyelesh_method");
    EXPECT_EQ(node(table::dumpAfter(open), "panel17Item10")["color"], rgb(98, 68, 132));
    std::string chosen = open + table::tapItem(table::dumpAfter(open), "panel18", "panel18Item10");
    table::Point lash = table::centre(table::dumpAfter(chosen), "leftLash5");
    json d = table::dumpAfter(chosen + table::rub({lash.x + 20, lash.y - 70}, 1, false));
    EXPECT_EQ(d["scene"]["lashColour"], json({{"r", 255}, {"g", 102}, {"b", 102}}));
    EXPECT_EQ(node(d, "leftLash5")["color"], rgb(255, 102, 102));
    EXPECT_EQ(node(d, "lashBrush")["color"], rgb(255, 102, 102));
    EXPECT_EQ(shared(d, "eyelash", "left"), rgb(255, 102, 102));
    EXPECT_EQ(node(d, "rightLash5")["color"], rgb(0, 0, 0));
    EXPECT_EQ(shared(d, "eyelash", "right"), rgb(0, 0, 0));
}

double xOf(const json& d, const std::string& name) { return node(d, name)["x"].get<double>(); }

// Glides that overlap on one node add up in float arithmetic, far from the
// origin: they land within a small fraction of a point.
constexpr double kGlideSlack = 0.05;

// A held arrow steps once a frame up to the category's limit; each step
// glides 100 points and ends a second after it began. The previous arrow
// brings the panels back to where they opened, and no further.
TEST(MakeUp, ArrowsScrollAPanelWithinItsLimitAndBack) {
    std::string open = table::openCategory("earrings_method");
    json opened = table::dumpAfter(open);
    double start = xOf(opened, "panel9");
    auto d = roads::dumpsAfter(open, {table::holdArrow(opened, "next", 20), "seconds 1.1",
                                      table::holdArrow(opened, "previous", 20) + "seconds 1.1"});
    EXPECT_EQ(d[0]["scene"]["scrollSteps"]["earrings"], 8);
    EXPECT_NEAR(xOf(d[1], "panel9"), start - 800, kGlideSlack);
    EXPECT_EQ(d[2]["scene"]["scrollSteps"]["earrings"], 0);
    EXPECT_NEAR(xOf(d[2], "panel9"), start, kGlideSlack);
    EXPECT_EQ(node(d[2], "next")["scaleX"], 1) << "released arrows are back to their size";
}

// Ten frames held: ten steps, most of the way still to go at release, all
// of it done a second later, for every panel of the category.
TEST(MakeUp, HeldTenFramesMovesTheBlushPanelsAThousandPoints) {
    std::string open = table::openCategory("blush_method");
    json opened = table::dumpAfter(open);
    auto d = roads::dumpsAfter(open, {table::holdArrow(opened, "next", 10), "seconds 1.1"});
    EXPECT_EQ(d[0]["scene"]["scrollSteps"]["blush"], 10);
    for (const char* panel : {"panel1", "panel2", "panel3"}) {
        SCOPED_TRACE(panel);
        double at = xOf(opened, panel);
        EXPECT_GT(xOf(d[0], panel), at - 1000 + 50) << "still gliding at release";
        EXPECT_NEAR(xOf(d[1], panel), at - 1000, kGlideSlack);
    }
}

// The row keeps its place and count across a category; a category closed
// while still gliding opens again exactly where it opened first.
TEST(MakeUp, RowKeepsItsStepsAndAReopenedCategoryStartsAfresh) {
    json start = table::dumpAfter(table::road());
    double rowAt = xOf(start, "categoryRow");
    std::string scrolled = table::road() + table::holdArrow(start, "next", 30) + "seconds 1.1\n";
    json rowEnd = table::dumpAfter(scrolled);
    EXPECT_EQ(rowEnd["scene"]["scrollSteps"]["row"], 18);
    EXPECT_NEAR(xOf(rowEnd, "categoryRow"), rowAt - 1800, kGlideSlack);

    // The hair button is the row's last, in reach once it has scrolled.
    std::string open = table::openCategory("hair_method", scrolled);
    json opened = table::dumpAfter(open);
    double panelAt = xOf(opened, "panel14");
    auto d = roads::dumpsAfter(open, {table::holdArrow(opened, "next", 10) + table::kClose,
                                      table::tapItem(rowEnd, "categoryRow", "hair_method") + "seconds 1.1"});
    EXPECT_EQ(d[0]["scene"]["scrollSteps"]["hair"], 0) << "close clears the category's steps";
    EXPECT_EQ(d[0]["scene"]["scrollSteps"]["row"], 18);
    EXPECT_TRUE(node(d[0], "categoryRow")["visible"]);
    EXPECT_EQ(d[1]["scene"]["openCategory"], 700);
    EXPECT_NEAR(xOf(d[1], "panel14"), panelAt, kGlideSlack);
}

// The wardrobe goes on top and comes back off: the same table, paint and all.
TEST(MakeUp, PaintStaysOnThroughAVisitToTheWardrobe) {
    std::string chosen = table::choose("blush_method", "panel1", 7);
    table::Point cheek = table::centre(table::dumpAfter(chosen), "leftCheek");
    std::string painted = table::choose("eyecolor_method", "panel10", 5, chosen + table::rub(cheek, 10) +
                                                                             table::kClose);
    auto d = roads::dumpsAfter(painted, {roads::menuEntry("makeupview") + "frames 1",
                                         roads::menuEntry("dressupviewbtn") + "frames 1"});
    EXPECT_EQ(d[0]["scenes"], json({"MakeUp", "Mermaid_Dressup"}));
    EXPECT_EQ(d[0]["state"]["makup_id"], 100);
    EXPECT_EQ(d[0]["state"]["blush_synk_id"], 7);
    EXPECT_EQ(d[0]["state"]["eyeball_synk_id"], 5);
    EXPECT_EQ(shared(d[0], "eyeblush", "left"), rgb(218, 112, 214));
    ASSERT_EQ(d[1]["running"], "MakeUp");
    EXPECT_EQ(node(d[1], "leftCheek")["opacity"], 30);
    EXPECT_EQ(node(d[1], "leftCheek")["color"], rgb(218, 112, 214));
    EXPECT_TRUE(node(d[1], "tintedEyes")["visible"]);
    EXPECT_EQ(d[1]["scene"]["openCategory"], 500);
}

// Covered by the wardrobe, the table lets go of an arrow a finger held; the
// finger lifts over the wardrobe, and back on top nothing steps by itself.
TEST(MakeUp, UnderTheWardrobeAHeldArrowLetsGo) {
    json start = table::dumpAfter(table::road());
    std::string next = table::at(table::centre(start, "next"));
    std::string back = table::road() + "down 1 " + next + "\nframes 2\n" + roads::menuEntry("makeupview") +
                       "frames 1\nup 1 " + next + "\n" + roads::menuEntry("dressupviewbtn") + "frames 1\n";
    json popped = table::dumpAfter(back);
    ASSERT_EQ(popped["running"], "MakeUp");
    EXPECT_FALSE(popped["schedules"].contains("next_btn_method"));
    EXPECT_EQ(node(popped, "next")["scaleX"], 1);
    int steps = popped["scene"]["scrollSteps"]["row"];
    json later = table::dumpAfter(back + "frames 30\n");
    EXPECT_EQ(later["scene"]["scrollSteps"]["row"], steps);
}

// The sound entry shows the switch as it is, also when it was flipped in the
// wardrobe on top.
TEST(MakeUp, BackFromTheWardrobeTheSoundEntryShowsTheSwitch) {
    json d = table::dumpAfter(table::road() + roads::menuEntry("makeupview") + "frames 1\n" +
                              roads::menuEntry("sound") + "tap 319 829\nframes 1\n");  // the menu is still open
    ASSERT_EQ(d["running"], "MakeUp");
    EXPECT_EQ(d["state"]["Sound_int"], 0);
    EXPECT_EQ(node(d, "sound")["picture"], "soundof.png");
}

// The rows of a built picture, from its bottom, that draw nothing.
int clearRowsAtTheBottom(const std::string& picture) {
    eng::Image img;
    std::string error;
    const std::string file = std::filesystem::path(CORVELLA_BINARY).parent_path() / "assets" / picture;
    if (!img.load(file, error)) return -1;
    for (int y = img.height - 1; y >= 0; --y)
        for (int x = 0; x < img.width; ++x)
            if ((img.pixel(x, y) & 0xff) != 0) return img.height - 1 - y;
    return img.height;
}

// The hair boxes stand on the shelf where their panel opens, none of them
// cut by the bottom of the screen.
TEST(MakeUp, HairBoxesAreWhollyOnScreen) {
    json d = table::dumpAfter(table::openCategory("hair_method"));
    const json& panel = node(d, "panel14");
    ASSERT_EQ(panel["children"].size(), 5u);
    for (const json& box : panel["children"]) {
        double bottom = panel["y"].get<double>() + box["box"][1].get<double>();
        int clear = clearRowsAtTheBottom(box["picture"]);
        ASSERT_GE(clear, 0) << box["picture"];
        EXPECT_GE(bottom + clear * box["scaleY"].get<double>(), 0) << box["name"];
    }
}

// Beside the jaw, under each ear, every hair style leaves nothing of the
// heroine's own dark hair: the spot reads as skin, about as light as her jaw.
double lightness(uint32_t p) { return 0.3 * (p >> 24) + 0.59 * (p >> 16 & 0xff) + 0.11 * (p >> 8 & 0xff); }

TEST(MakeUp, NoDarkWedgeBesideTheJawUnderAnyHairStyle) {
    const std::string dir = harness::tempDir();
    for (const std::string& road : {roads::kToMakeUp, roads::toActivity(2, roads::kToLevelWithHeroine2)})
        for (int style = 2; style <= 5; ++style) {
            SCOPED_TRACE("style " + std::to_string(style) + (road == roads::kToMakeUp ? ", heroine 1" : ", heroine 2"));
            const std::string shot = dir + "/hair.png";
            harness::run(table::choose("hair_method", "panel14", style, road) + table::kClose + "frames 2\nscreenshot " +
                         shot + "\n");
            eng::Image img;
            std::string error;
            ASSERT_TRUE(img.load(shot, error)) << error;
            auto at = [&](int x, int y) { return lightness(img.pixel(x, img.height - 1 - y)); };
            const double jaw = at(262, 344);
            for (auto [x, y] : {std::pair{150, 374}, {600, 374}, {140, 350}, {610, 350}})
                EXPECT_GT(at(x, y), 0.5 * jaw) << "at " << x << ", " << y;
        }
}

// The row and every panel reach from the left edge when they open to the
// right edge at their last step: the first item is in reach at once, and
// the arrows stop once the last item is at the right edge, leaving no empty
// shelf behind it.
struct Reach {
    const char* what;
    const char* category;  // "" for the row itself
    const char* menu;
    const char* first;  // item names
    const char* last;
    int limit;
};
void PrintTo(const Reach& c, std::ostream* os) { *os << c.what; }
class MakeUpReach : public testing::TestWithParam<Reach> {};

// How far an item's drawn pixels reach left (-1) or right (+1) of its
// centre, as it is scaled and turned in its menu.
double reach(const json& item, int side) {
    static std::map<std::string, eng::Image> pictures;
    const std::string name = item["picture"];
    eng::Image& img = pictures[name];
    std::string error;
    if (img.empty() && !img.load((std::filesystem::path(CORVELLA_BINARY).parent_path() / "assets" / name).string(),
                                 error))
        return 0;
    const double turn = item["rotation"].get<double>() * M_PI / 180, sx = item["scaleX"], sy = item["scaleY"];
    double most = -1e9;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            if ((img.pixel(x, y) & 0xff) < 16) continue;
            double dx = (x + 0.5 - img.width / 2.0) * sx, dy = (img.height / 2.0 - y - 0.5) * sy;
            most = std::max(most, side * (dx * std::cos(turn) + dy * std::sin(turn)));
        }
    return side * most;
}
double drawnEdge(const json& d, const std::string& menu, const std::string& item, int side) {
    const json& m = node(d, menu);
    const json& i = *harness::find(m, item);
    return m["x"].get<double>() + i["x"].get<double>() + reach(i, side);
}

TEST_P(MakeUpReach, FromTheLeftEdgeToTheRightEdge) {
    const Reach& c = GetParam();
    std::string open = *c.category ? table::openCategory(c.category) : table::road();
    json opened = table::dumpAfter(open);
    double first = drawnEdge(opened, c.menu, c.first, -1);
    EXPECT_GE(first, 0);
    EXPECT_LE(first, 60) << "an empty shelf left of the first item";
    json end = table::dumpAfter(open + table::holdArrow(opened, "next", c.limit + 2) + "seconds 1.1\n");
    double last = drawnEdge(end, c.menu, c.last, +1);
    EXPECT_GE(last, 708) << "an empty shelf right of the last item";
    EXPECT_LE(last, 768);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, MakeUpReach,
    testing::Values(Reach{"CategoryRow", "", "categoryRow", "blush_method", "hair_method", 18},
                    Reach{"Blush", "blush_method", "panel1", "panel1Item1", "panel1Item30", 95},
                    Reach{"Lipstick", "lipsstick_method", "panel4", "panel4Item1", "panel4Item30", 75},
                    Reach{"EyeShadow", "eyeshadow_method", "panel6", "panel6Item0", "panel6Item30", 85},
                    Reach{"Earrings", "earrings_method", "panel9", "panel9Item0", "panel9Item5", 8},
                    Reach{"EyeColour", "eyecolor_method", "panel10", "panel10Item0", "panel10Item30", 76},
                    Reach{"Eyebrows", "eyebraw_method", "panel12", "panel12Item0", "panel12Item30", 76},
                    // The last liner is never shown: the one before it is the last in view.
                    Reach{"Eyeliner", "eyeliner_method", "panel15", "panel15Item0", "panel15Item29", 71},
                    Reach{"Eyelashes", "eyelesh_method", "panel18", "panel18Item0", "panel18Item30", 76}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
