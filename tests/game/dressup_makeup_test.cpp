// The make-up carried to the wardrobe: a table of looks and shared values,
// set as the make-up table would leave them, and what the figure's face
// shows; then the same played at the table itself.
#include <gtest/gtest.h>

#include "Harness.h"
#include "MakeUpTable.h"
#include "Roads.h"

using harness::json;
using roads::node;

namespace {

struct Shown {
    const char* layer;
    const char* field;
    json value;
};

struct Look {
    const char* what;
    std::string state;  // driver lines setting shared values
    std::vector<Shown> shown;
};
void PrintTo(const Look& c, std::ostream* os) { *os << c.what; }

std::string set(std::initializer_list<std::pair<const char*, int>> values) {
    std::string lines;
    for (auto& [name, value] : values) lines += "state " + std::string(name) + " " + std::to_string(value) + "\n";
    return lines;
}

// A part of the look the make-up table hands on: colour and strength.
std::string look(const char* part, int r, int g, int b, int strength) {
    return "look " + std::string(part) + " " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) +
           " " + std::to_string(strength) + "\n";
}

const json kBlack = {0, 0, 0}, kWhite = {255, 255, 255};

class CarriedMakeUp : public testing::TestWithParam<Look> {};

TEST_P(CarriedMakeUp, ShowsOnTheFace) {
    const Look& c = GetParam();
    harness::Run r = harness::run(roads::toDressUpWith(c.state));
    ASSERT_EQ(r.dump["running"], "Mermaid_Dressup") << r.stderrText;
    for (const Shown& s : c.shown) EXPECT_EQ(node(r.dump, s.layer)[s.field], s.value) << s.layer << " " << s.field;
}

INSTANTIATE_TEST_SUITE_P(
    Wardrobe, CarriedMakeUp,
    testing::Values(
        // The activity menu's reset leaves blush and lips at 1; 0 is a process
        // that never reset them.
        Look{"NothingAtAll",
             set({{"blush_synk_id", 0}, {"lips_synk_id", 0}}),
             {{"leftEyebrow", "color", kBlack}, {"rightEyebrow", "color", kBlack},
              {"leftEyeshade", "visible", false}, {"rightEyeshade", "visible", false},
              {"leftEyeshade", "color", kBlack}, {"leftBlush", "visible", false},
              {"leftBlush", "color", {255, 0, 0}}, {"leftLashes", "color", kBlack},
              {"rightLashes", "color", kBlack}, {"leftEyeliner", "color", kBlack},
              {"rightEyeliner", "color", kBlack}, {"pinkLips", "visible", true}, {"greyLips", "visible", false},
              {"eyeColour", "visible", true}, {"greyEyeball", "visible", false}, {"earring", "x", 5000},
              {"hair", "picture", "derssup_hair_char_1.png"}}},
        Look{"AfterTheMakeUpReset",
             "",
             {{"leftBlush", "visible", false}, {"rightBlush", "visible", false}, {"pinkLips", "visible", true},
              {"greyLips", "visible", false}}},
        Look{"IdsBeyondThePalettes",
             set({{"eyeball_synk_id", 31}}),
             {{"eyeColour", "visible", false}, {"greyEyeball", "visible", true}, {"greyEyeball", "color", kWhite}}},
        Look{"EarringFromTheTable",
             set({{"earring_synk_id", 3}}),
             {{"earring", "x", 377}, {"earring", "y", 798}, {"earring", "picture", "dressup_char_new_earring_3.png"}}},
        // Each side its own colour, so a swap shows. Brows and liners lie
        // over black, the rest shows as strongly as painted.
        Look{"AWholeLook",
             set({{"eyeball_synk_id", 7}, {"hair_synk_id", 4}}) + look("leftBlush", 10, 20, 30, 255) +
                 look("rightBlush", 40, 50, 60, 102) + look("leftEyeShadow", 70, 80, 90, 255) +
                 look("rightEyeShadow", 100, 110, 120, 51) + look("leftLashes", 1, 2, 3, 255) +
                 look("rightLashes", 4, 5, 6, 255) + look("leftLiner", 11, 12, 13, 255) +
                 look("rightLiner", 200, 100, 50, 51) + look("leftEyebrow", 21, 22, 23, 255) +
                 look("rightEyebrow", 24, 25, 26, 255) + look("lips", 255, 193, 193, 255),
             {{"greyLips", "visible", true},
              {"greyLips", "color", {255, 193, 193}},
              {"pinkLips", "visible", false},
              {"greyEyeball", "visible", true},
              {"greyEyeball", "color", {105, 187, 235}},  // eye colour 7
              {"hair", "picture", "derssup_hair_char_4.png"},
              {"leftBlush", "visible", true},
              {"leftBlush", "color", {10, 20, 30}},
              {"leftBlush", "opacity", 150},
              {"rightBlush", "color", {40, 50, 60}},
              {"rightBlush", "opacity", 60},
              {"leftEyeshade", "visible", true},
              {"leftEyeshade", "color", {70, 80, 90}},
              {"leftEyeshade", "opacity", 255},
              {"rightEyeshade", "color", {100, 110, 120}},
              {"rightEyeshade", "opacity", 51},
              {"leftLashes", "color", {1, 2, 3}},
              {"rightLashes", "color", {4, 5, 6}},
              {"leftEyeliner", "color", {11, 12, 13}},
              {"rightEyeliner", "color", {40, 20, 10}},
              {"leftEyebrow", "color", {21, 22, 23}},
              {"rightEyebrow", "color", {24, 25, 26}}}},
        // Half-painted lips show over the natural ones.
        Look{"LipsHalfPainted", look("lips", 238, 58, 140, 120),
             {{"greyLips", "visible", true}, {"greyLips", "opacity", 120}, {"pinkLips", "visible", true}}},
        // One cheek and one lid painted: the other side, never painted, shows nothing.
        Look{"OneSidePainted",
             set({{"blush_synk_id", 4}, {"eyeshadow_synk_id", 6}}) + look("leftBlush", 139, 71, 93, 255) +
                 look("rightEyeShadow", 154, 50, 205, 255),
             {{"leftBlush", "visible", true}, {"rightBlush", "visible", false}, {"leftEyeshade", "visible", false},
              {"rightEyeshade", "visible", true}}}),
    [](const auto& info) { return std::string(info.param.what); });

// A later choice replaces what the make-up table put on.
TEST(CarriedMakeUp, BoxZeroTakesOffTheTablesEarring) {
    auto r = harness::run(roads::toDressUpWith(set({{"earring_synk_id", 3}})) +
                          "tap-node category207\ntap-node earringBox0\n");
    EXPECT_EQ(node(r.dump, "earring")["x"], 10000);
}

// Played at the make-up table, then the wardrobe on top: the figure wears
// each part where, in the colour and about as strongly as the table's face
// shows it, and nothing the face does not show.
struct Played {
    const char* what;
    std::function<std::string()> table;  // from the road to the table, ending there
    std::vector<Shown> shown;
};
void PrintTo(const Played& c, std::ostream* os) { *os << c.what; }

// Chooses the item and, unless `strokes` is 0, paints that many strokes with
// the finger at the layer's centre moved by (dx, dy); then closes the panels.
std::string paint(const std::string& from, const char* category, const char* panel, int tag, const char* layer = "",
                  int strokes = 0, double dx = 0, double dy = 0) {
    std::string s = table::choose(category, panel, tag, from);
    if (strokes > 0) {
        table::Point p = table::centre(table::dumpAfter(s), layer);
        s += table::rub({p.x + dx, p.y + dy}, strokes);
    }
    return s + table::kClose;
}
// The pencil and the pen paint 50 left and 50 up of the finger, the lash
// wand 20 left and 70 up.
constexpr double kPen = 50, kWandX = 20, kWandY = -70;

class PlayedMakeUp : public testing::TestWithParam<Played> {};

TEST_P(PlayedMakeUp, IsWornAsTheFaceShowsIt) {
    const Played& c = GetParam();
    harness::Run r = harness::run(c.table() + roads::menuEntry("makeupview") + "frames 1\n");
    ASSERT_EQ(r.dump["running"], "Mermaid_Dressup") << r.stderrText;
    for (const Shown& s : c.shown) EXPECT_EQ(node(r.dump, s.layer)[s.field], s.value) << s.layer << " " << s.field;
}

INSTANTIATE_TEST_SUITE_P(
    Wardrobe, PlayedMakeUp,
    testing::Values(
        // A new table starts bare: the same items chosen again, unpainted, show nothing.
        Played{"AnEarlierVisitsColoursStayBehind",
               [] {
                   std::string s = paint(table::road(), "blush_method", "panel1", 7, "leftCheek", 10);
                   s = paint(s, "eyeshadow_method", "panel6", 3, "rightEyeShadow", 10);
                   s = paint(s, "eyeliner_method", "panel15", 9, "rightLinerColour", 10, kPen, -kPen);
                   s = paint(s, "eyelesh_method", "panel18", 12, "leftLash5", 1, kWandX, kWandY);
                   s += roads::menuEntry("home") + roads::toActivity(2, "") + "frames 1\n";
                   for (auto [category, panel, tag] : {std::tuple{"blush_method", "panel1", 7},
                                                       {"eyeshadow_method", "panel6", 3},
                                                       {"eyeliner_method", "panel15", 9},
                                                       {"eyelesh_method", "panel18", 12}})
                       s = paint(s, category, panel, tag);
                   return s;
               },
               {{"leftBlush", "visible", false}, {"rightBlush", "visible", false},
                {"leftEyeshade", "visible", false}, {"rightEyeshade", "visible", false},
                {"leftEyeliner", "color", kBlack}, {"rightEyeliner", "color", kBlack},
                {"leftLashes", "color", kBlack}, {"rightLashes", "color", kBlack}}},
        Played{"BlushTakenOffAndChosenAgainUnpainted",
               [] {
                   std::string s = paint(table::road(), "blush_method", "panel1", 7, "leftCheek", 10);
                   return paint(paint(s, "blush_method", "panel1", 1), "blush_method", "panel1", 5);
               },
               {{"leftBlush", "visible", false}, {"rightBlush", "visible", false}}},
        Played{"PaintedBlushAsStrongAsOnTheCheek",
               [] { return paint(table::road(), "blush_method", "panel1", 7, "leftCheek", 10); },
               {{"leftBlush", "visible", true}, {"leftBlush", "color", {218, 112, 214}},
                {"leftBlush", "opacity", 18},  // 30 of 255 on the cheek, of the figure's 150
                {"rightBlush", "visible", false}}},
        Played{"BlushesFrom27RecolourThePaintedCheeksAtOnce",
               [] {
                   std::string s = paint(table::road(), "blush_method", "panel1", 7, "leftCheek", 10);
                   return paint(s, "blush_method", "panel1", 27);
               },
               {{"leftBlush", "visible", true}, {"leftBlush", "color", {204, 244, 232}}}},
        Played{"LipstickChosenButNotPainted",
               [] { return paint(table::road(), "lipsstick_method", "panel4", 4); },
               {{"greyLips", "visible", false}, {"pinkLips", "visible", true}}},
        Played{"LipstickChosenAgainWipesTheLips",
               [] {
                   std::string s = paint(table::road(), "lipsstick_method", "panel4", 4, "lipColour", 9);
                   return paint(s, "lipsstick_method", "panel4", 6);
               },
               {{"greyLips", "visible", false}, {"pinkLips", "visible", true}}},
        Played{"LipstickPaintedInFull",
               [] { return paint(table::road(), "lipsstick_method", "panel4", 4, "lipColour", 9); },
               {{"greyLips", "visible", true}, {"greyLips", "color", {113, 198, 113}},
                {"greyLips", "opacity", 255}, {"pinkLips", "visible", false}}},
        Played{"OneStrokeOfShadowAndLinerIsFaint",
               [] {
                   std::string s = paint(table::road(), "eyeshadow_method", "panel6", 3, "rightEyeShadow", 1);
                   return paint(s, "eyeliner_method", "panel15", 9, "rightLinerColour", 1, kPen, -kPen);
               },
               {{"rightEyeshade", "visible", true}, {"rightEyeshade", "opacity", 3},
                {"leftEyeshade", "visible", false},
                {"rightEyeliner", "color", {1, 1, 2}},  // liner 9 (108, 90, 166) at 3 of 255 over black
                {"leftEyeliner", "color", kBlack}}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
