// The front screens through the headless driver: splash, title, heroine
// selection and activity menu, their layouts, touches, back keys, requests
// to the Java side and screen-view hits.
#include <gtest/gtest.h>

#include <algorithm>

#include "Harness.h"
#include "Roads.h"

using harness::json;
using roads::node;

namespace {

// Position, scale and z of a node as the dump shows them.
struct Placed {
    // Name in the dump, by which the node is looked up; names must be unique enough for node() to
    // find the one meant.
    const char* name;
    const char* picture;
    // Design points on a 768 x 1024 screen with y growing upwards: the backgrounds below sit at
    // its centre, (384, 512).
    float x, y;
    int z;
    float scale;  // both axes
};

// The ASSERT leaves this helper only, not the test that called it. In a loop over a table, one
// missing node is reported under its traced name and the remaining rows are still checked.
// Positions and scales are compared with a tolerance because they come back as doubles from float
// values: 0.3f is not exactly 0.3.
void expectPlaced(const json& dump, const Placed& p) {
    SCOPED_TRACE(p.name);
    const json& n = node(dump, p.name);
    ASSERT_FALSE(n.empty()) << "no node named " << p.name;
    EXPECT_EQ(n["picture"], p.picture);
    EXPECT_NEAR(n["x"].get<double>(), p.x, 1e-3);
    EXPECT_NEAR(n["y"].get<double>(), p.y, 1e-3);
    EXPECT_EQ(n["z"], p.z);
    EXPECT_NEAR(n["scaleX"].get<double>(), p.scale, 1e-4);
    EXPECT_NEAR(n["scaleY"].get<double>(), p.scale, 1e-4);
}

// A button alone in its menu: the menu sits at the button's centre.
void expectButton(const json& dump, const std::string& name, const std::string& picture, float x, float y, int z) {
    // The trace puts the button's name in front of the failures below, which otherwise would not
    // tell which of several buttons was meant.
    SCOPED_TRACE(name);
    // Naming rule the lookup rests on: the menu around button "play" is called "playMenu". The z
    // checked below is the menu's, since the menu is what takes its place among the layer's
    // children.
    const json& menu = node(dump, name + "Menu");
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu["class"], "Menu");
    EXPECT_NEAR(menu["x"].get<double>(), x, 1e-3);
    EXPECT_NEAR(menu["y"].get<double>(), y, 1e-3);
    EXPECT_EQ(menu["z"], z);
    // Must be an ASSERT: the next line reads child 0, which an empty menu does not have.
    ASSERT_EQ(menu["children"].size(), 1u);
    const json& item = menu["children"][0];
    EXPECT_EQ(item["name"], name);
    EXPECT_EQ(item["picture"], picture);
    // Pressed and unpressed show the same picture, so a button that gains a separate pressed
    // picture fails here.
    EXPECT_EQ(item["selectedPicture"], picture);
}

// The names of the scene layer's children, in drawing order.
std::vector<std::string> drawingOrder(const json& dump) {
    std::vector<std::string> names;
    // The tree's root is the scene and its first child the layer, so the names wanted are two
    // levels down. Grandchildren, such as the buttons inside their menus, are left out; a button
    // appears here by its menu's name.
    for (auto& c : dump["tree"]["children"][0]["children"]) names.push_back(c["name"]);
    return names;
}

// Returns the first match, or -1 if there is none. Since -1 is less than every real index, a
// "drawn before" check passes for a missing name; the title test therefore runs expectPlaced on
// the same rows first, which reports missing nodes.
int indexOf(const std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    return -1;
}

// --- splash ------------------------------------------------------------------

struct SplashTouch {
    const char* what;
    // Script lines without a newline at the end; the test adds it before its closing frame.
    const char* script;
    // Name of the scene expected to run once the script is over.
    const char* running;
    bool starts;        // the music and the title
    const char* where;  // the position line
};
// GoogleTest finds PrintTo by the argument's type and uses it to describe the parameter in failure
// messages; without it the struct would be printed as raw bytes.
void PrintTo(const SplashTouch& c, std::ostream* os) { *os << c.what; }


class SplashTouches : public testing::TestWithParam<SplashTouch> {};

// Only where the touch ends counts.
TEST_P(SplashTouches, OnlyTheEndPointIsTested) {
    const SplashTouch& c = GetParam();
    // One frame runs before the touch and one after it, so the dump is taken after the game has
    // had a frame to act on the touch.
    auto r = harness::run(std::string("frames 1\n") + c.script + "\nframes 1");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json& d = r.dump;
    EXPECT_EQ(d["running"], c.running);
    // Expected in every case, hit or miss: the position is logged wherever the touch ends.
    EXPECT_TRUE(harness::logged(d, c.where));
    if (c.starts) {
        EXPECT_EQ(d["audio"]["music"], "bg sound.mp3");
        EXPECT_EQ(d["audio"]["loop"], true);
        EXPECT_EQ(d["audio"]["playing"], true);
        // "method called" comes before the position line of the same touch.
        const json& log = d["log"];
        auto called = std::find(log.begin(), log.end(), "method called");
        ASSERT_NE(called, log.end());
        // The search starts at the hit found above, not at the beginning, so a position line that
        // came only before "method called" fails.
        EXPECT_NE(std::find(called, log.end(), c.where), log.end());
    } else {
        // Null means no music was ever set, which is stricter than finding it not playing.
        EXPECT_TRUE(d["audio"]["music"].is_null());
        EXPECT_FALSE(harness::logged(d, "method called"));
    }
}

// The first two cases mirror each other. A touch from (700, 900) to (398, 177) starts the game,
// and one from (398, 177) to (700, 900) does not, so testing the start point, or either point,
// would fail one of them. GoogleTest accepts only letters, digits and underscores in the generated
// names, and they must differ within the suite.
INSTANTIATE_TEST_SUITE_P(
    Splash, SplashTouches,
    testing::Values(
        SplashTouch{"StartsOutsideEndsOnPlay", "down 0 700 900\nframes 1\nmove 0 500 500\nframes 1\nmove 0 398 177\nup 0 398 177",
                    "TitleScreen", true, "ccp(POSX*398,POSY*177)"},
        SplashTouch{"StartsOnPlayEndsOutside", "down 0 398 177\nframes 1\nmove 0 700 900\nup 0 700 900",
                    "SplashActivity", false, "ccp(POSX*700,POSY*900)"},
        SplashTouch{"TapOutside", "tap 20 1000", "SplashActivity", false, "ccp(POSX*20,POSY*1000)"}),
    [](const auto& info) { return std::string(info.param.what); });

// The splash and the title keep the player on the back key.
struct StayingBack {
    const char* what;
    // Script that leads to the screen. It must end with a newline, because the test appends "back"
    // directly to it.
    std::string road;
    const char* running;
};
void PrintTo(const StayingBack& c, std::ostream* os) { *os << c.what; }


class BackKeyStays : public testing::TestWithParam<StayingBack> {};

// The last entry being "getInstance" and its count being 1 together say that the back key made one
// request and that nothing followed it. A single entry in "scenes" shows that no scene was stacked
// on top.
TEST_P(BackKeyStays, AsksForTheActivityAndLogsAround) {
    const StayingBack& c = GetParam();
    auto r = harness::run(c.road + "back\nframes 2");
    const json& d = r.dump;
    EXPECT_EQ(d["running"], c.running);
    EXPECT_EQ(d["scenes"].size(), 1u);
    EXPECT_EQ(d["bridge"].back(), "getInstance");
    EXPECT_EQ(roads::count(d["bridge"], "getInstance"), 1);
    const json& log = d["log"];
    auto open = std::find(log.begin(), log.end(), "Open Web View......");
    ASSERT_NE(open, log.end());
    // Searching from the "Open Web View......" line onwards is what checks the order of the two.
    EXPECT_NE(std::find(open, log.end(), "Back Key Click"), log.end()) << "logged after the request";
}

INSTANTIATE_TEST_SUITE_P(FrontScreens, BackKeyStays,
                         testing::Values(StayingBack{"Splash", "frames 1\n", "SplashActivity"},
                                         StayingBack{"Title", roads::kToTitle, "TitleScreen"}),
                         [](const auto& info) { return std::string(info.param.what); });

// --- title -------------------------------------------------------------------

TEST(Title, EnteringAsksTheJavaSideInOrderAndSendsOneHit) {
    auto r = harness::run(roads::kToTitle);
    const json& d = r.dump;
    ASSERT_EQ(d["running"], "TitleScreen");
    // Whole-array comparison: an extra request, a missing one or a changed order all fail.
    EXPECT_EQ(d["bridge"], json::array({"hideMore", "mainScreenTrue", "showMore"}));
    ASSERT_EQ(d["analytics"].size(), 1u);
    std::string url = d["analytics"][0];
    // Only the end of the address is pinned, with the screen name the title reports: HelloWorld,
    // not its scene name TitleScreen.
    const std::string tail = "&cd=HelloWorld&qt=2500&z=185";
    // Without this guard a shorter address would make the unsigned subtraction below wrap around,
    // and substr would throw instead of giving a readable failure.
    ASSERT_GE(url.size(), tail.size());
    EXPECT_EQ(url.substr(url.size() - tail.size()), tail);
    EXPECT_NE(url.find("sr=768x1024"), std::string::npos) << url;
}

TEST(Title, LayoutFollowsItsTable) {
    auto r = harness::run(roads::kToTitle);
    const json& d = r.dump;
    // Columns are name, picture, x, y, z, scale. The bubbles at y = -30 have their centres below
    // the screen and the fish at x = 900 right of its 768 points, so these are places off screen,
    // not typing errors. fish3 alone has z 10, which is why the sun check below skips it.
    const Placed rows[] = {
        {"background", "mainbg.jpg", 384, 512, 0, 1},
        {"bubble1", "mainscreen_bubble.png", 128, -30, 0, 1},
        {"bubble2", "mainscreen_bubble.png", 378, -30, 0, 1},
        {"bubble3", "mainscreen_bubble.png", 648, -30, 0, 1},
        {"bubble4", "mainscreen_bubble.png", 228, -30, 0, 0.3f},
        {"bubble5", "mainscreen_bubble.png", 478, -30, 0, 0.6f},
        {"bubble6", "mainscreen_bubble.png", 548, -30, 0, 0.8f},
        {"fish1", "fish1animation9_ipad.png", 900, 700, 0, 1},
        {"fish2", "fish1animation16_ipad.png", 900, 900, 0, 1},
        {"fish3", "fish1animation26_ipad.png", 900, 600, 10, 1},
        {"fish4", "fish1animation35_ipad.png", 900, 400, 0, 1},
        {"mermaid", "mainscreen_mermaiod.png", 384, 852, 0, 1},
        {"decoration4", "mainscreen_4.png", 443, 390, 0, 1},
        {"decoration1", "mainscreen_1.png", 158, 170, 0, 1},
        {"decoration2", "mainscreen_2.png", 346, 282, 0, 1},
        {"decoration3", "mainscreen_3.png", 609, 262, 0, 1},
        {"stand", "mainscreen_stand.png", 384, 49, 0, 1},
        {"sun", "mainscreen_sun.png", 384, 512, 0, 1},
    };
    for (const Placed& p : rows) expectPlaced(d, p);
    expectButton(d, "play", "mainscreen_play.png", 133, 38, 1);
    expectButton(d, "sound", "mainscreen_soundon.png", 443, 34, 100);

    // The sun draws over every other z-0 picture, under the buttons.
    auto order = drawingOrder(d);
    // A place in the child list stands for drawing order: a lower index is drawn earlier and so
    // lies underneath.
    int sun = indexOf(order, "sun");
    for (const Placed& p : rows)
        if (p.z == 0 && std::string(p.name) != "sun") {
            EXPECT_LT(indexOf(order, p.name), sun) << p.name;
        }
    EXPECT_LT(sun, indexOf(order, "playMenu"));
}

TEST(Title, FullMakeupResetKeepsTheHeroine) {
    // Straight from the splash the launch values (0) become the reset's 1.
    auto first = harness::run(roads::kToTitle);
    // Lips and blush are the two values checked here that reset to 1; those in the loop further
    // down reset to 0.
    EXPECT_EQ(first.dump["state"]["lips_synk_id"], 1);
    EXPECT_EQ(first.dump["state"]["blush_synk_id"], 1);

    // Back from a chosen heroine: the reset runs again and girlid stays.
    auto back = harness::run(roads::kToLevelWithHeroine2 + "back\nframes 1\ntap 726 38");
    const json& s = back.dump["state"];
    ASSERT_EQ(back.dump["running"], "TitleScreen");
    // Still the heroine picked on the way: a reset that cleared everything would give 0 here.
    EXPECT_EQ(s["girlid"], 2);
    EXPECT_EQ(s["lips_synk_id"], 1);
    EXPECT_EQ(s["blush_synk_id"], 1);
    for (const char* zero : {"makup_id", "eyeshadow_synk_id", "eyelash_synk_id", "eyebro_synk_id", "eyeball_synk_id",
                             "earring_synk_id", "hair_synk_id", "eyeliner_synk_id", "new_eyebro_left_R",
                             "new_eyebro_right_B"})
        EXPECT_EQ(s[zero], 0) << zero;
}

TEST(Title, TouchOutsideTheButtonsOnlyLogsItsPosition) {
    // The number after "down" and "up" is the finger, so the second touch comes from finger 1 and
    // shows that a finger other than 0 is logged as well.
    auto r = harness::run(roads::kToTitle + "tap 20 700\ndown 1 700 600\nframes 1\nup 1 700 600\nframes 1");
    const json& d = r.dump;
    EXPECT_EQ(d["running"], "TitleScreen");
    // The x value is padded to three places: 20 is logged with one more space in front than 700
    // below.
    EXPECT_TRUE(harness::logged(d, "--->  X :  20  Y : 700"));
    EXPECT_TRUE(harness::logged(d, "--->  X : 700  Y : 600"));
    // One hit and three requests are what arriving at the title leaves behind, so the touches
    // added neither.
    EXPECT_EQ(d["analytics"].size(), 1u);
    EXPECT_EQ(d["bridge"].size(), 3u);
}

// --- heroine selection ---------------------------------------------------------

TEST(Selection, EnteringResetsAndAsksForThePlainPopup) {
    auto r = harness::run(roads::kToSelection);
    const json& d = r.dump;
    ASSERT_EQ(d["running"], "Mermaid_GirlSelection");
    // The lists run over the whole road. The first three entries are the title's, and the last
    // two, "mainScreenFalse" and "showMore", are the selection's own.
    EXPECT_EQ(d["bridge"], json::array({"hideMore", "mainScreenTrue", "showMore", "mainScreenFalse", "showMore"}));
    // Hit 0 is the title's and hit 1 the selection's, which is why the next line reads index 1.
    ASSERT_EQ(d["analytics"].size(), 2u);
    EXPECT_NE(d["analytics"][1].get<std::string>().find("&cd=MermaidGirlSelection&qt=2500&z=185"), std::string::npos);

    const Placed rows[] = {
        {"background", "mainbg.jpg", 384, 512, 0, 1},  {"stand", "char_sel_stand.png", 384, 49, 0, 1},
        {"heroine", "ariel.png", 384, 572, 1, 1},      {"nextArrow", "char_sel_next.png", 480, 38, 1, 1},
        {"previousArrow", "char_sel_pre.png", 227, 38, 1, 1}, {"home", "char_sel_home.png", 726, 38, 1, 1},
    };
    for (const Placed& p : rows) expectPlaced(d, p);
    expectButton(d, "sound", "mainscreen_soundon.png", 597, 34, 100);
    // The screen starts on the first heroine, so there is nothing to go back to.
    EXPECT_EQ(node(d, "previousArrow")["visible"], false);
    EXPECT_EQ(node(d, "nextArrow")["visible"], true);
}

struct Paging {
    const char* what;
    // Each line must end with a newline; the empty string means the screen as it is entered.
    const char* taps;
    const char* heroine;
    bool nextShown, previousShown;
    const char* pulsing;  // the arrow whose pulse runs at the end, or ""
};
void PrintTo(const Paging& c, std::ostream* os) { *os << c.what; }


class SelectionPaging : public testing::TestWithParam<Paging> {};

// Next at (480, 38), previous at (227, 38): the limits hold, and touching a
// hidden arrow's place still pulses it.
TEST_P(SelectionPaging, LimitsAndPulses) {
    // The dump follows the last tap directly, with no waiting, so that arrow's pulse is still
    // running when its actions are counted.
    const Paging& c = GetParam();
    auto r = harness::run(roads::kToSelection + c.taps);
    const json& d = r.dump;
    ASSERT_EQ(d["running"], "Mermaid_GirlSelection");
    EXPECT_EQ(node(d, "heroine")["picture"], c.heroine);
    EXPECT_EQ(node(d, "nextArrow")["visible"], c.nextShown);
    EXPECT_EQ(node(d, "previousArrow")["visible"], c.previousShown);
    // An empty name skips the check; it does not claim that no arrow pulses.
    if (*c.pulsing) {
        EXPECT_GT(node(d, c.pulsing)["actions"].get<int>(), 0);
    }
    // girlid stays 0 until the heroine herself is touched; the arrows change only what is shown.
    EXPECT_EQ(d["state"]["girlid"], 0) << "paging picks nobody";
}

// Where a case taps twice, the second in between lets the first pulse run out. In NextOnHiddenNext
// the pulse counted at the end can then only come from the second tap, on the arrow that is
// already hidden.
INSTANTIATE_TEST_SUITE_P(
    Selection, SelectionPaging,
    testing::Values(Paging{"AtStart", "", "ariel.png", true, false, ""},
                    Paging{"Next", "tap 480 38\n", "marina.png", false, true, "nextArrow"},
                    Paging{"NextOnHiddenNext", "tap 480 38\nseconds 1\ntap 480 38\n", "marina.png", false, true,
                           "nextArrow"},
                    Paging{"NextThenPrevious", "tap 480 38\nseconds 1\ntap 227 38\n", "ariel.png", true, false,
                           "previousArrow"},
                    Paging{"PreviousOnHiddenPrevious", "tap 227 38\n", "ariel.png", true, false, "previousArrow"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Selection, PulseSwellsToOneAndAHalfAndSettlesBack) {
    // The pulse starts on the touch; its first step is at t = 0.
    auto d = roads::dumpsAfter(roads::kToSelection + "down 0 480 38\n", {"frames 7", "frames 6", "seconds 1"});
    EXPECT_NEAR(node(d[0], "nextArrow")["scaleX"].get<double>(), 1.5, 1e-3);
    EXPECT_NEAR(node(d[1], "nextArrow")["scaleY"].get<double>(), 1.0, 1e-3);
    // No action left means that the pulse ends by itself and does not repeat.
    EXPECT_EQ(node(d[2], "nextArrow")["actions"], 0);
    EXPECT_NEAR(node(d[2], "nextArrow")["scaleX"].get<double>(), 1.0, 1e-6);
}

struct Pick {
    const char* what;
    const char* taps;
    // Counted from 1 in the order of paging: ariel.png is 1 and marina.png is 2, while 0 means
    // nobody is chosen.
    int girlid;
    const char* activityPicture;
};
void PrintTo(const Pick& c, std::ostream* os) { *os << c.what; }


class SelectionPick : public testing::TestWithParam<Pick> {};

TEST_P(SelectionPick, TouchOnTheHeroinePicksHerAndOpensTheActivityMenu) {
    const Pick& c = GetParam();
    // (384, 572) is the centre of the heroine picture.
    auto r = harness::run(roads::kToSelection + c.taps + "tap 384 572\n");
    const json& d = r.dump;
    ASSERT_EQ(d["running"], "Mermaid_LevelScreen");
    EXPECT_EQ(d["state"]["girlid"], c.girlid);
    EXPECT_EQ(node(d, "activity")["picture"], c.activityPicture);
    EXPECT_TRUE(harness::logged(d, "GirlId = " + std::to_string(c.girlid)));
}

// AfterNextAndPrevious shows that the heroine on view at the touch decides, not the furthest one
// reached. Its taps have no wait between them, so paging must not depend on an arrow's pulse
// having finished.
INSTANTIATE_TEST_SUITE_P(Selection, SelectionPick,
                         testing::Values(Pick{"AtOnce", "", 1, "makeover1.png"},
                                         Pick{"AfterNext", "tap 480 38\n", 2, "makeover2.png"},
                                         Pick{"AfterNextAndPrevious", "tap 480 38\ntap 227 38\n", 1, "makeover1.png"}),
                         [](const auto& info) { return std::string(info.param.what); });

struct Leave {
    const char* what;
    std::string road;
    // A single command without a newline; the test adds it.
    const char* by;
    const char* to;
};
void PrintTo(const Leave& c, std::ostream* os) { *os << c.what; }


class BackRoads : public testing::TestWithParam<Leave> {};

TEST_P(BackRoads, LeadOneStepBack) {
    const Leave& c = GetParam();
    auto r = harness::run(c.road + c.by + "\nframes 1");
    EXPECT_EQ(r.dump["running"], c.to);
    // The scene reached must be the only one, so the screen that was left is replaced and does not
    // stay stacked underneath.
    EXPECT_EQ(r.dump["scenes"], json::array({c.to}));
}

INSTANTIATE_TEST_SUITE_P(
    FrontScreens, BackRoads,
    testing::Values(Leave{"SelectionHome", roads::kToSelection, "tap 726 38", "TitleScreen"},
                    Leave{"SelectionBackKey", roads::kToSelection, "back", "TitleScreen"},
                    Leave{"LevelYellowButton", roads::kToLevel, "tap 280 38", "Mermaid_GirlSelection"},
                    Leave{"LevelBackKey", roads::kToLevel, "back", "Mermaid_GirlSelection"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Selection, TouchInNoBoxDoesNothingButLog) {
    auto r = harness::run(roads::kToSelection + "tap 20 300\n");
    const json& d = r.dump;
    EXPECT_EQ(d["running"], "Mermaid_GirlSelection");
    EXPECT_EQ(node(d, "heroine")["picture"], "ariel.png");
    // Contrast with a hidden arrow's place, where a touch does start a pulse: this point belongs
    // to neither arrow.
    EXPECT_EQ(node(d, "nextArrow")["actions"], 0);
    EXPECT_TRUE(harness::logged(d, "--->  X :  20  Y : 300"));
}

// --- activity menu -------------------------------------------------------------

TEST(Level, EnteringAsksForAnAdEveryVisit) {
    harness::Run r;
    // The first dump is the first visit. The second step goes back to the selection and picks the
    // same heroine again, which makes a second visit within the same run.
    auto d = roads::dumpsAfter(roads::kToLevel, {"frames 1", "back\nframes 1\ntap 384 572"}, &r);
    ASSERT_EQ(d[0]["running"], "Mermaid_LevelScreen");
    // Three requests from the title, two from the selection, then this screen's three, with the ad
    // last.
    EXPECT_EQ(d[0]["bridge"], json::array({"hideMore", "mainScreenTrue", "showMore", "mainScreenFalse", "showMore",
                                           "mainScreenFalse", "showMore", "showInterstitialAd"}));
    EXPECT_NE(d[0]["analytics"].back().get<std::string>().find("&cd=MermaidLevelScreen&qt=2500&z=185"),
              std::string::npos);
    EXPECT_EQ(d[0]["state"]["lips_synk_id"], 1);

    ASSERT_EQ(d[1]["running"], "Mermaid_LevelScreen");
    // The bridge list keeps growing across visits, so two visits give two ad requests. A menu that
    // asked only once per run would leave 1.
    EXPECT_EQ(roads::count(d[1]["bridge"], "showInterstitialAd"), 2);
    EXPECT_EQ(harness::countLogged(d[1], "GirlId = 1"), 2);

    const Placed rows[] = {
        {"background", "mainbg.jpg", 384, 512, 0, 1},  {"stand", "char_sel_stand.png", 384, 49, 0, 1},
        {"activity", "makeover1.png", 384, 572, 1, 1}, {"nextArrow", "char_sel_next.png", 596, 38, 1, 1},
        {"previousArrow", "char_sel_pre.png", 127, 38, 1, 1}, {"back", "yellowmenu.png", 280, 38, 1, 1},
    };
    for (const Placed& p : rows) expectPlaced(d[0], p);
    expectButton(d[0], "sound", "mainscreen_soundon.png", 454, 34, 100);
}

// Next at (596, 38), previous at (127, 38). Dumps after each step.
TEST(Level, PagingLimits) {
    struct Step {
        const char* taps;
        const char* picture;
        bool nextShown, previousShown;
    };
    // Each row acts on the state the row before it left, so the order matters. The row with two
    // taps goes from makeup1.png over bath1.png to makeover1.png, where the previous arrow
    // disappears.
    const Step steps[] = {
        {"frames 1", "makeover1.png", true, false},
        {"tap 596 38", "bath1.png", true, true},
        {"tap 596 38", "makeup1.png", true, true},
        {"tap 596 38", "dressup1.png", false, true},
        {"tap 596 38", "dressup1.png", false, true},  // on the hidden arrow's place
        {"tap 127 38", "makeup1.png", true, true},
        {"tap 127 38\ntap 127 38", "makeover1.png", true, false},
        {"tap 127 38", "makeover1.png", true, false},  // on the hidden arrow's place
    };
    std::vector<std::string> scripts;
    for (auto& s : steps) scripts.push_back(s.taps);
    auto d = roads::dumpsAfter(roads::kToLevel, scripts);
    // Dump i belongs to row i, as the scripts were taken from the rows in order.
    for (size_t i = 0; i < d.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i) + ": " + steps[i].taps);
        EXPECT_EQ(d[i]["running"], "Mermaid_LevelScreen");
        EXPECT_EQ(node(d[i], "activity")["picture"], steps[i].picture);
        EXPECT_EQ(node(d[i], "nextArrow")["visible"], steps[i].nextShown);
        EXPECT_EQ(node(d[i], "previousArrow")["visible"], steps[i].previousShown);
    }
    // Indices 4 and 7 are the two rows that tap a hidden arrow's place; adding or moving rows
    // above them means changing these numbers.
    EXPECT_GT(node(d[4], "nextArrow")["actions"].get<int>(), 0) << "the hidden next arrow still pulses";
    EXPECT_GT(node(d[7], "previousArrow")["actions"].get<int>(), 0) << "the hidden previous arrow still pulses";
}

TEST(Level, SecondHeroineSeesTheSecondColumn) {
    auto d = roads::dumpsAfter(roads::kToLevelWithHeroine2,
                               {"frames 1", "tap 596 38", "tap 596 38", "tap 596 38"});
    // Same order of activities as for the first heroine; only the number in the picture's name
    // changes, from 1 to 2.
    const char* column[] = {"makeover2.png", "bath2.png", "makeup2.png", "dressup2.png"};
    for (size_t i = 0; i < d.size(); ++i) EXPECT_EQ(node(d[i], "activity")["picture"], column[i]) << i;
}

struct Open {
    // Taps on the next arrow before the activity is opened: 0 is the facial spa, 3 the wardrobe,
    // the last page.
    int nexts;
    const char* scene;
    // The name the scene reports in its hit, which can differ from the scene's own:
    // wedding_makeover reports weddingmakeover.
    const char* screenView;
};
void PrintTo(const Open& c, std::ostream* os) { *os << c.scene; }


class LevelOpens : public testing::TestWithParam<Open> {};

// The activity picture hides the promotion button and opens its scene; that
// scene's back key comes back to a fresh activity menu.
TEST_P(LevelOpens, ActivityAndBackAgain) {
    const Open& c = GetParam();
    std::string script = roads::kToLevel;
    for (int i = 0; i < c.nexts; ++i) script += "tap 596 38\n";
    auto d = roads::dumpsAfter(script, {"tap 384 572", "back\nframes 1"});

    EXPECT_EQ(d[0]["running"], c.scene);
    EXPECT_EQ(d[0]["scenes"], json::array({c.scene}));
    EXPECT_EQ(d[0]["bridge"].back(), "hideMore");
    // One hit for each screen on the road: title, selection, activity menu and the activity
    // itself.
    ASSERT_EQ(d[0]["analytics"].size(), 4u);
    // The closing "&" makes the whole name match, so a longer name that merely begins with this
    // one fails.
    EXPECT_NE(d[0]["analytics"].back().get<std::string>().find(std::string("&cd=") + c.screenView + "&"),
              std::string::npos);

    EXPECT_EQ(d[1]["running"], "Mermaid_LevelScreen");
    EXPECT_EQ(node(d[1], "activity")["picture"], "makeover1.png") << "a fresh menu starts at the facial spa";
    json bridge = d[1]["bridge"];
    // Stepping back four entries from the end needs at least four of them.
    ASSERT_GE(bridge.size(), 4u);
    // The first of the four is the activity's own "hideMore" and the other three are the menu's on
    // entering. Their being adjacent also shows that the back key adds no request in between.
    EXPECT_EQ(json(std::vector<json>(bridge.end() - 4, bridge.end())),
              json::array({"hideMore", "mainScreenFalse", "showMore", "showInterstitialAd"}));
}

INSTANTIATE_TEST_SUITE_P(Level, LevelOpens,
                         testing::Values(Open{0, "wedding_makeover", "weddingmakeover"},
                                         Open{1, "BathView", "BathView"}, Open{2, "MakeUp", "MakeUp"},
                                         Open{3, "Mermaid_Dressup", "MermaidDressup"}),
                         [](const auto& info) { return std::string(info.param.scene); });

// Back at the menu, the activity's pictures are dropped (the menu then
// holds no more than on its first visit), so the next activity does not
// load beside them.
TEST(Level, ComingBackDropsTheActivitysPictures) {
    // The first dump is the menu before any activity, as the measure. The second is taken after a
    // second in the make-up scene, and the third back at the menu.
    auto d = roads::dumpsAfter(roads::kToLevel, {"frames 1", "tap 596 38\ntap 596 38\ntap 384 572\nseconds 1",
                                                 "back\nframes 1"});
    // Without this check the test could pass without proving anything: if the make-up scene never
    // opened, nothing would have been loaded that needs dropping.
    ASSERT_EQ(d[1]["running"], "MakeUp");
    ASSERT_EQ(d[2]["running"], "Mermaid_LevelScreen");
    auto bytes = [](const json& dump) { return dump["stats"]["textureBytes"].get<long>(); };
    EXPECT_LE(bytes(d[2]), bytes(d[0])) << "the make-up table's pictures stayed loaded";
}

TEST(Level, TouchInNoBoxDoesNothingButLog) {
    auto r = harness::run(roads::kToLevel + "tap 20 300\n");
    const json& d = r.dump;
    EXPECT_EQ(d["running"], "Mermaid_LevelScreen");
    EXPECT_EQ(node(d, "activity")["picture"], "makeover1.png");
    EXPECT_TRUE(harness::logged(d, "--->  X :  20  Y : 300"));
}

}  // namespace
