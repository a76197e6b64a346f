// The dress-up wardrobe: what each box puts on and where, the two outfits
// that exclude each other, box 0, the lists sliding in and out, and the
// column and lists scrolling to their limits.
#include <gtest/gtest.h>

#include <cstring>

#include "Harness.h"
#include "Roads.h"

using harness::json;
using roads::node;

namespace {

// Stands for "out of the way": an item taken off and a closed list are expected at this value on
// both axes, but the column with a list out only has it as x, with y at 1000.
constexpr double kParked = 10000;

// Both checks are non-fatal, so a node in the wrong place reports x and y together and the rest of
// the test still runs.
void expectAt(const json& n, double x, double y) {
    EXPECT_NEAR(n["x"].get<double>(), x, 0.01) << n["name"];
    EXPECT_NEAR(n["y"].get<double>(), y, 0.01) << n["name"];
}

// This, choose() and kClose each end in a newline, so they can be joined in any order into one
// script step; a piece without it would run into the next command.
std::string open(const std::string& category) { return "tap-node " + category + "\n"; }
std::string choose(const std::string& box) { return "tap-node " + box + "\n"; }
const std::string kClose = "tap-node close\n";
// Holding a button: it steps every frame while the touch lasts.
std::string hold(const char* button, int frames) {
    // Only "up" is told apart; any other name presses the place of the down button.
    std::string at = std::string(button) == "up" ? "510 865" : "510 100";
    // hold("up", 6) gives "down 0 510 865", "frames 6", "up 0 510 865": the words down and up here
    // are the touch and its release, not the buttons.
    return "down 0 " + at + "\nframes " + std::to_string(frames) + "\nup 0 " + at + "\n";
}

// One worn item for WardrobeChoice. The box name must end in its one-digit number, because the
// test reads the expected log tag from the last character; zeroBox is used only when removable is
// true.
struct Choice {
    const char* what;
    const char* category;
    const char* box;
    const char* layer;
    const char* picture;
    double x, y;     // where it is worn
    bool removable;  // box 0 of its list takes it off
    const char* zeroBox;
};
void PrintTo(const Choice& c, std::ostream* os) { *os << c.what; }

class WardrobeChoice : public testing::TestWithParam<Choice> {};

// The first dump follows the choice. A removable item gets a second step in the same run, so d[1]
// exists only for those, and the test must return before reading it for the others.
TEST_P(WardrobeChoice, PutsTheItemOnAndLeavesTheListOut) {
    const Choice& c = GetParam();
    std::vector<std::string> steps = {open(c.category) + choose(c.box)};
    // The list is still out after the choice, so box 0 can be tapped without opening the category
    // again. The second tap checks that taking off an item already off changes nothing.
    if (c.removable) steps.push_back(choose(c.zeroBox) + choose(c.zeroBox));
    auto d = roads::dumpsAfter(roads::kToDressUp, steps);
    ASSERT_EQ(d[0]["running"], "Mermaid_Dressup");
    const json& worn = node(d[0], c.layer);
    EXPECT_EQ(worn["picture"], c.picture);
    EXPECT_EQ(worn["visible"], true);
    expectAt(worn, c.x, c.y);
    EXPECT_EQ(d[0]["scene"]["listOpen"], 1) << "the list stays out for the next choice";
    const bool logsTag = std::string(c.layer) != "top";  // the top's box alone logs nothing
    // For "dressBox3" this looks for "Tag = 3" exactly once. The taps on box 0 come after this
    // dump and do not count here.
    EXPECT_EQ(harness::countLogged(d[0], "Tag = " + std::string(1, c.box[std::strlen(c.box) - 1])), logsTag ? 1 : 0);
    if (std::string(c.layer) == "accessory") {
        EXPECT_EQ(worn["rotation"], 45);
    }
    if (!c.removable) return;
    const json& off = node(d[1], c.layer);
    // Taking off is a move to the parked place, so the position tells it and not the picture.
    expectAt(off, kParked, kParked);
    EXPECT_EQ(off["picture"], c.picture) << "taking it off keeps the picture";
}

INSTANTIATE_TEST_SUITE_P(
    Wardrobe, WardrobeChoice,
    testing::Values(
        Choice{"Dress3", "category202", "dressBox3", "fullDress", "derssup_fulldress_3.png", 383, 501, false, ""},
        Choice{"HalfDress2", "category206", "halfDressBox2", "halfDress", "derssup_char_half_dress_2.png", 380, 498,
               false, ""},
        Choice{"Top4", "category208", "topBox4", "top", "dressup_char_new_top_4.png", 385, 507, false, ""},
        Choice{"Hair5", "category204", "hairBox5", "hair", "derssup_hair_char_5.png", 381, 501, false, ""},
        Choice{"Accessory2", "category201", "accessoryBox2", "accessory", "Acce_2.png", 473, 612, true,
               "accessoryBox0"},
        Choice{"Necklace3", "category203", "necklaceBox3", "necklace", "dressup_char_nackless_3.png", 385, 506, true,
               "necklaceBox0"},
        Choice{"Crown4", "category205", "crownBox4", "crown", "dressup_char_new_crown_4.png", 378, 906, true,
               "crownBox0"},
        Choice{"Earring5", "category207", "earringBox5", "earring", "dressup_char_new_earring_5.png", 377, 798, true,
               "earringBox0"}),
    [](const auto& info) { return std::string(info.param.what); });

// The figure wears the full dress alone or the half dress with the top; the
// piece not chosen keeps its picture.
TEST(Wardrobe, OutfitsExcludeEachOther) {
    // The dumps are the start, dress 2, top 3 and dress 4. Each list is closed before the next
    // category is tapped, because an open list keeps the column parked off the scene.
    auto d = roads::dumpsAfter(roads::kToDressUp, {"frames 0", open("category202") + choose("dressBox2") + kClose,
                                                   open("category208") + choose("topBox3") + kClose,
                                                   open("category202") + choose("dressBox4")});
    auto shows = [](const json& dump, const char* layer) { return node(dump, layer)["visible"].get<bool>(); };
    EXPECT_TRUE(shows(d[0], "fullDress"));
    EXPECT_EQ(node(d[0], "fullDress")["picture"], "derssup_fulldress_1.png");
    // With the || inside EXPECT_FALSE, both pieces must be hidden; one left showing fails it.
    EXPECT_FALSE(shows(d[0], "halfDress") || shows(d[0], "top"));

    EXPECT_FALSE(shows(d[2], "fullDress"));
    EXPECT_TRUE(shows(d[2], "halfDress") && shows(d[2], "top"));
    // Only a top was chosen, so the half dress that comes out with it still has its first picture.
    EXPECT_EQ(node(d[2], "halfDress")["picture"], "derssup_char_half_dress_1.png");
    EXPECT_EQ(node(d[2], "top")["picture"], "dressup_char_new_top_3.png");

    EXPECT_TRUE(shows(d[3], "fullDress"));
    EXPECT_EQ(node(d[3], "fullDress")["picture"], "derssup_fulldress_4.png");
    EXPECT_FALSE(shows(d[3], "halfDress") || shows(d[3], "top"));
}

// Every category slides its list into the panel, at a height taken from the
// screen's width; the close button brings the column back a little further
// right than it started.
struct Opening {
    // What is expected while the category's list is out: openList is the scene's number for it, y
    // its height, and arrowsShown goes for the up and down buttons alike.
    const char* category;
    const char* list;
    int openList;
    double y;
    bool arrowsShown;
};
const Opening kOpenings[] = {
    {"category201", "accessoryList", 0, 525, false}, {"category202", "dressList", 100, 375, true},
    {"category203", "necklaceList", 200, 525, false}, {"category204", "hairList", 300, 525, false},
    {"category205", "crownList", 400, 525, false},    {"category206", "halfDressList", 500, 525, false},
    {"category207", "earringList", 600, 525, false},  {"category208", "topList", 700, 375, true},
};

// One run goes through all categories in turn, so each must open properly after the one before it
// was closed. Dump 0 is the start, then each category adds two: the necklace list, i = 2, is out
// in d[5] and closed in d[6].
TEST(Wardrobe, EachCategoryOpensItsListAndCloseBringsTheColumnBack) {
    std::vector<std::string> steps = {"frames 0"};
    for (const Opening& o : kOpenings) {
        steps.push_back(open(o.category));
        steps.push_back(kClose);
    }
    auto d = roads::dumpsAfter(roads::kToDressUp, steps);
    expectAt(node(d[0], "categoryColumn"), 675, 0);
    EXPECT_EQ(node(d[0], "closeMenu")["visible"], false);
    for (size_t i = 0; i < std::size(kOpenings); ++i) {
        const Opening& o = kOpenings[i];
        const json& out = d[1 + 2 * i];
        const json& back = d[2 + 2 * i];
        SCOPED_TRACE(o.list);
        EXPECT_EQ(out["scene"]["listOpen"], 1);
        // The accessory list's number is 0, the same as with no list out, so listOpen has to be
        // checked beside it.
        EXPECT_EQ(out["scene"]["openList"], o.openList);
        expectAt(node(out, o.list), 690, o.y);
        expectAt(node(out, "categoryColumn"), kParked, 1000);
        EXPECT_EQ(node(out, "closeMenu")["visible"], true);
        EXPECT_EQ(node(out, "upButton")["visible"], o.arrowsShown);
        EXPECT_EQ(node(out, "downButton")["visible"], o.arrowsShown);

        EXPECT_EQ(back["scene"]["listOpen"], 0);
        EXPECT_EQ(back["scene"]["openList"], 0);
        expectAt(node(back, "categoryColumn"), 690, 0);
        expectAt(node(back, o.list), kParked, kParked);
        EXPECT_EQ(node(back, "closeMenu")["visible"], false);
        // For the lists that hide the arrows this shows that closing brings the up button back for
        // the column.
        EXPECT_EQ(node(back, "upButton")["visible"], true);
    }
}

// A press of a few frames uses up every step left at once; the steps add up
// and land within a second, and the counter stops further presses.
TEST(Wardrobe, ColumnScrollsFourStepsUpAndBack) {
    // The touch is held across the first dump and let go in the second step, so d[0] shows the
    // button in mid-press. The 1.1 s waits let the slide land before a position is read.
    auto d = roads::dumpsAfter(roads::kToDressUp,
                               {"down 0 510 865\nframes 6", "up 0 510 865\nseconds 1.1", hold("up", 6) + "seconds 1.1",
                                hold("down", 6) + "seconds 1.1"});
    // The counter is already at its limit while the button is held; the position is checked only
    // in d[1], where four steps of 300 make y 1200.
    EXPECT_EQ(d[0]["scene"]["listSteps"]["column"], 4);
    EXPECT_DOUBLE_EQ(node(d[0], "upButton")["scaleX"].get<double>(), 1.5) << "pressed";
    EXPECT_EQ(d[0]["schedules"]["next_btn_method"], "every frame");
    EXPECT_DOUBLE_EQ(node(d[1], "upButton")["scaleX"].get<double>(), 1);
    EXPECT_TRUE(d[1]["schedules"].empty());
    expectAt(node(d[1], "categoryColumn"), 675, 1200);
    // A second press up at the limit adds nothing to the counter or the height.
    EXPECT_EQ(d[2]["scene"]["listSteps"]["column"], 4);
    expectAt(node(d[2], "categoryColumn"), 675, 1200);
    EXPECT_EQ(d[3]["scene"]["listSteps"]["column"], 0);
    // No list was opened in this run, so x is still the starting 675 and not the 690 that closing
    // a list gives.
    expectAt(node(d[3], "categoryColumn"), 675, 0);
}

// One list to scroll. The steps field is the key of its counter in listSteps, which is the list's
// openList number as text, and y is its height before scrolling.
struct ListScroll {
    const char* category;
    const char* list;
    const char* steps;
    double y;
};
void PrintTo(const ListScroll& c, std::ostream* os) { *os << c.list; }
class WardrobeListScroll : public testing::TestWithParam<ListScroll> {};

// Two steps at most; the hidden buttons of the other lists still answer.
TEST_P(WardrobeListScroll, TwoStepsUpAndBack) {
    const ListScroll& c = GetParam();
    auto d = roads::dumpsAfter(roads::kToDressUp,
                               {open(c.category) + hold("up", 4) + "seconds 1.1", hold("down", 4) + "seconds 1.1"});
    EXPECT_EQ(d[0]["scene"]["listSteps"][c.steps], 2);
    // Four frames of holding ask for more than the two steps allowed, so the list rises by 2 x
    // 300: the necklace list goes from 525 to 1125.
    expectAt(node(d[0], c.list), 690, c.y + 600);
    EXPECT_EQ(d[1]["scene"]["listSteps"][c.steps], 0);
    expectAt(node(d[1], c.list), 690, c.y);
    // The column must stay parked, since the press belongs to the list that is out.
    expectAt(node(d[1], "categoryColumn"), kParked, 1000);
}

INSTANTIATE_TEST_SUITE_P(Wardrobe, WardrobeListScroll,
                         testing::Values(ListScroll{"category202", "dressList", "100", 375},
                                         ListScroll{"category208", "topList", "700", 375},
                                         ListScroll{"category203", "necklaceList", "200", 525}),
                         [](const auto& info) { return std::string(info.param.list); });

// With the accessory list out the buttons' areas scroll the parked column;
// closing at once must still put the column exactly in its place.
TEST(Wardrobe, CloseRightAfterAScrollLeavesTheColumnInPlace) {
    // There is no wait between the release and the close, so the scroll is still under way when
    // the list closes. The 1.1 s come afterwards, so that a slide left running would show as a
    // wrong y.
    auto d = roads::dumpsAfter(roads::kToDressUp, {open("category201") + hold("up", 6) + kClose + "seconds 1.1"});
    EXPECT_EQ(d[0]["scene"]["listSteps"]["column"], 0);
    expectAt(node(d[0], "categoryColumn"), 690, 0);
}

// The pictures expected for one girlid; 0 gives the same ones as 1.
struct HeroineCase {
    int girlid;
    const char* body;
    const char* eyeBack;
};

TEST(Wardrobe, TheBodyAndEyesAreTheHeroines) {
    for (const HeroineCase& c : {HeroineCase{1, "dressup_character_1.png", "dressup_eye-back.png"},
                                 HeroineCase{2, "dressup_character_4.png", "dressup_eyeback_2.png"},
                                 HeroineCase{0, "dressup_character_1.png", "dressup_eye-back.png"}}) {
        // Each girlid gets a game run of its own, with the state line handed to the road that
        // leads to the wardrobe.
        auto r = harness::run(roads::toDressUpWith("state girlid " + std::to_string(c.girlid) + "\n"));
        SCOPED_TRACE(c.girlid);
        ASSERT_EQ(r.dump["running"], "Mermaid_Dressup");
        EXPECT_EQ(node(r.dump, "body")["picture"], c.body);
        EXPECT_EQ(node(r.dump, "eyeBack")["picture"], c.eyeBack);
    }
}

// Coming back builds the wardrobe afresh: nothing chosen is kept.
TEST(Wardrobe, ChoicesAreNotKeptAcrossVisits) {
    // The game is left by the home entry with dress 4 on and its list still out, so the return
    // checks both: dress 1 is worn again and no list is open.
    auto r = harness::run(roads::kToDressUp + open("category202") + choose("dressBox4") + roads::menuEntry("home") +
                          "frames 1\n" + roads::toActivity(3, "") + "frames 1");
    ASSERT_EQ(r.dump["running"], "Mermaid_Dressup");
    EXPECT_EQ(node(r.dump, "fullDress")["picture"], "derssup_fulldress_1.png");
    EXPECT_EQ(r.dump["scene"]["listOpen"], 0);
}

}  // namespace
