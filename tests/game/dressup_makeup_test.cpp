// The make-up carried to the wardrobe: a table of shared values, set as the
// make-up table would leave them, and what the figure's face shows.
#include <gtest/gtest.h>

#include "Harness.h"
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
             set({{"lips_synk_id", 31}, {"eyeball_synk_id", 31}}),
             {{"pinkLips", "visible", false}, {"greyLips", "visible", true}, {"greyLips", "color", kWhite},
              {"eyeColour", "visible", false}, {"greyEyeball", "visible", true}, {"greyEyeball", "color", kWhite}}},
        Look{"EarringFromTheTable",
             set({{"earring_synk_id", 3}}),
             {{"earring", "x", 377}, {"earring", "y", 798}, {"earring", "picture", "dressup_char_new_earring_3.png"}}},
        // Each side its own colour, so a swap shows; a channel keeps its low 8 bits.
        Look{"AWholeLook",
             set({{"lips_synk_id", 5},          {"eyeball_synk_id", 7},         {"hair_synk_id", 4},
                  {"blush_synk_id", 4},         {"new_eyeblush_left_R", 10},    {"new_eyeblush_left_G", 20},
                  {"new_eyeblush_left_B", 30},  {"new_eyeblush_right_R", 40},   {"new_eyeblush_right_G", 50},
                  {"new_eyeblush_right_B", 60}, {"eyeshadow_synk_id", 2},       {"new_eyeshad_left_R", 70},
                  {"new_eyeshad_left_G", 80},   {"new_eyeshad_left_B", 90},     {"new_eyeshad_right_R", 100},
                  {"new_eyeshad_right_G", 110}, {"new_eyeshad_right_B", 120},   {"eyelash_synk_id", 3},
                  {"new_eyelash_left_R", 1},    {"new_eyelash_left_G", 2},      {"new_eyelash_left_B", 3},
                  {"new_eyelash_right_R", 4},   {"new_eyelash_right_G", 5},     {"new_eyelash_right_B", 6},
                  {"eyeliner_synk_id", 2},      {"new_eyeliner_left_R", 11},    {"new_eyeliner_left_G", 12},
                  {"new_eyeliner_left_B", 13},  {"new_eyeliner_right_R", 14},   {"new_eyeliner_right_G", 15},
                  {"new_eyeliner_right_B", 16}, {"new_eyebro_left_R", 256 + 21}, {"new_eyebro_left_G", 22},
                  {"new_eyebro_left_B", 23},    {"new_eyebro_right_R", 24},     {"new_eyebro_right_G", 25},
                  {"new_eyebro_right_B", -256 + 26}}),
             {{"greyLips", "visible", true},
              {"greyLips", "color", {255, 193, 193}},  // lipstick 5
              {"greyEyeball", "visible", true},
              {"greyEyeball", "color", {105, 187, 235}},  // eye colour 7
              {"hair", "picture", "derssup_hair_char_4.png"},
              {"leftBlush", "visible", true},
              {"leftBlush", "color", {10, 20, 30}},
              {"rightBlush", "color", {40, 50, 60}},
              {"rightBlush", "opacity", 150},
              {"leftEyeshade", "visible", true},
              {"leftEyeshade", "color", {70, 80, 90}},
              {"rightEyeshade", "color", {100, 110, 120}},
              {"leftLashes", "color", {1, 2, 3}},
              {"rightLashes", "color", {4, 5, 6}},
              // The make-up table writes the screen-right liner as "left".
              {"rightEyeliner", "color", {11, 12, 13}},
              {"leftEyeliner", "color", {14, 15, 16}},
              {"leftEyebrow", "color", {21, 22, 23}},
              {"rightEyebrow", "color", {24, 25, 26}}}},
        // One cheek and one lid painted: the other side, never painted, shows nothing.
        Look{"OneSidePainted",
             set({{"blush_synk_id", 4}, {"new_eyeblush_left_R", 139}, {"new_eyeblush_left_G", 71},
                  {"new_eyeblush_left_B", 93}, {"eyeshadow_synk_id", 6}, {"new_eyeshad_right_R", 154},
                  {"new_eyeshad_right_G", 50}, {"new_eyeshad_right_B", 205}}),
             {{"leftBlush", "visible", true}, {"rightBlush", "visible", false}, {"leftEyeshade", "visible", false},
              {"rightEyeshade", "visible", true}}}),
    [](const auto& info) { return std::string(info.param.what); });

// A later choice replaces what the make-up table put on.
TEST(CarriedMakeUp, BoxZeroTakesOffTheTablesEarring) {
    auto r = harness::run(roads::toDressUpWith(set({{"earring_synk_id", 3}})) +
                          "tap-node category207\ntap-node earringBox0\n");
    EXPECT_EQ(node(r.dump, "earring")["x"], 10000);
}

}  // namespace
