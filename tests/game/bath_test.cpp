// The bath through the headless driver: how it starts for each heroine, each
// tool picked up, dragged and put back, the opacity steps of rubbing, the
// lather rule, the tap, the pours and the shower's spray.
//
// Touches aim at the nodes' boxes in a dump of the bath as it starts, so the
// tests follow the pictures' sizes.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "Harness.h"
#include "Roads.h"

using harness::json;
using roads::node;

namespace {

struct P {
    double x, y;
};

P centre(const json& n) {
    const json& b = n["box"];
    return {b[0].get<double>() + b[2].get<double>() / 2, b[1].get<double>() + b[3].get<double>() / 2};
}

bool overlap(const json& a, const json& b) {
    const json &p = a["box"], &q = b["box"];
    auto lo = [](const json& r, int i) { return r[i].get<double>(); };
    auto hi = [](const json& r, int i) { return r[i].get<double>() + r[i + 2].get<double>(); };
    return !(hi(p, 0) < lo(q, 0) || hi(q, 0) < lo(p, 0) || hi(p, 1) < lo(q, 1) || hi(q, 1) < lo(p, 1));
}

std::string touch(const char* verb, P p) {
    std::ostringstream s;
    s << verb << " 0 " << p.x << " " << p.y << "\n";
    return s.str();
}
std::string moves(P p, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += touch("move", p);
    return s + "frames 1\n";
}

const std::string kStart = roads::kToBath + "frames 1\n";

// The bath as it starts, for the boxes the touches aim at.
const json& startDump() {
    static const json d = harness::run(kStart).dump;
    return d;
}
P at(const char* name) { return centre(node(startDump(), name)); }
std::string bubble(int i) { return "bubble" + std::to_string(i); }
std::string drop(int i) { return "drop" + std::to_string(i); }

int opacity(const json& d, const std::string& name) { return node(d, name)["opacity"]; }
void expectAt(const json& n, P p) {
    EXPECT_NEAR(n["x"].get<double>(), p.x, 1e-3) << n["name"];
    EXPECT_NEAR(n["y"].get<double>(), p.y, 1e-3) << n["name"];
}

// Shampoo onto the head: the first move brings the bottle there, the next
// finds it on the target. The pour is over after 5.3 s.
std::string pourShampoo() {
    return touch("down", at("shampooOnShelf")) + moves(at("headTarget"), 1) + moves(at("headTarget"), 1) +
           touch("up", at("headTarget")) + "seconds 5.4\n";
}
std::string brush(int i, int times) {
    return touch("down", at("brushOnShelf")) + moves(at(bubble(i).c_str()), times) + touch("up", at("brushOnShelf")) +
           "frames 1\n";
}
std::string towel(P where, int times) {
    return touch("down", at("towelOnShelf")) + moves(where, times) + touch("up", where) + "frames 1\n";
}

// --- how it starts -------------------------------------------------------------

struct Heroine {
    const char* what;
    std::string road;
    const char* body;
    const char* eyes;
};
void PrintTo(const Heroine& c, std::ostream* os) { *os << c.what; }
class BathStart : public testing::TestWithParam<Heroine> {};

// Only these sprites start hidden; the bubbles and drops show, but clear.
const std::set<std::string> kHiddenAtStart = {
    "tubFoam",    "tubPetals",   "tapWater",     "creamInHand", "brushInHand", "shampooInHand", "bowlBack",
    "bowlFront",  "petalsInHand", "towelInHand", "headTarget",  "tubTarget",   "shampooPour",   "creamPour",
    "showerInHand",
};

TEST_P(BathStart, EveryToolOnItsShelfAndTheHeroineChosen) {
    harness::Run r = harness::run(GetParam().road + "frames 1\n");
    ASSERT_EQ(r.dump["running"], "BathView");
    const json& d = r.dump;
    json scene = d["scene"];
    scene.erase("touchPoint");
    EXPECT_EQ(scene, json::parse(R"({"menuState": 1, "bowlState": 0, "shampooState": 0, "creamState": 0,
        "brushState": 0, "towelState": 0, "showerState": 0, "bubbleState": 0, "tapState": 0, "tubFilled": 0})"));
    EXPECT_EQ(node(d, "body")["picture"], GetParam().body);
    EXPECT_EQ(node(d, "eyes")["picture"], GetParam().eyes);

    int bubbles = 0, drops = 0;
    for (const json& n : d["tree"]["children"][0]["children"]) {
        std::string name = n["name"];
        SCOPED_TRACE(name);
        bool isBubble = name.rfind("bubble", 0) == 0, isDrop = name.rfind("drop", 0) == 0;
        if (n["class"] == "Sprite") {
            EXPECT_EQ(n["visible"], kHiddenAtStart.count(name) == 0);
        } else if (n["class"] == "Menu") {
            EXPECT_EQ(n["visible"], name == "settingMenu");
        }
        if (isBubble || isDrop) {
            EXPECT_EQ(n["opacity"], 0);
        }
        bubbles += isBubble;
        drops += isDrop;
    }
    EXPECT_EQ(bubbles, 10);
    EXPECT_EQ(drops, 10);

    const json& spray = node(d, "showerWater");
    EXPECT_EQ(spray["class"], "ParticleSystem");
    EXPECT_EQ(spray["particles"], 3000);
    EXPECT_EQ(spray["picture"], "waterdrop11_ipad.png");
    EXPECT_EQ(spray["scaleX"], 0.5);
    expectAt(spray, {384, 51200});
}

INSTANTIATE_TEST_SUITE_P(Bath, BathStart,
                         testing::Values(Heroine{"Heroine1", roads::kToBath, "bath_character3.png",
                                                 "bath_eye_ipad (2).png"},
                                         Heroine{"Heroine2", roads::kToBathWithHeroine2, "bath_character2.png",
                                                 "bath_eye_2.png"}),
                         [](const auto& info) { return std::string(info.param.what); });

// The spray runs in full all the time; parked far above the screen it is
// culled as a whole, held over her head it is drawn.
TEST(Bath, ShowerSprayDrawsOnlyWhenHeld) {
    const P overHead{400, 700};
    auto d = roads::dumpsAfter(kStart, {"seconds 5", touch("down", at("showerOnWall")) + moves(overHead, 1)});
    EXPECT_LT(d[0]["stats"]["quads"].get<int>(), 100);
    EXPECT_GT(d[0]["stats"]["culled"].get<int>(), 2900);
    EXPECT_GT(d[1]["stats"]["quads"].get<int>(), 2900);
    expectAt(node(d[1], "showerWater"), {overHead.x - 6, overHead.y - 30});
}

// --- each tool, picked up, dragged and put back ----------------------------

struct Seen {
    int step;  // 0 held, 1 dragged, 2 put back
    const char* name;
    bool visible;
};
struct Tool {
    const char* what;
    const char* lying;  // on the shelf or the wall
    const char* inHand;
    const char* state;
    P dragTo;
    P inHandAfterDrag;
    bool placedBack;  // the tool in hand goes back to where it lies
    std::vector<Seen> seen = {};
};
void PrintTo(const Tool& c, std::ostream* os) { *os << c.what; }
class BathTool : public testing::TestWithParam<Tool> {};

TEST_P(BathTool, PickedUpDraggedAndPutBack) {
    const Tool& t = GetParam();
    const P lying = at(t.lying);
    auto d = roads::dumpsAfter(kStart, {touch("down", lying) + "frames 1", moves(t.dragTo, 1),
                                        touch("up", t.dragTo) + "frames 1"});
    EXPECT_EQ(d[0]["scene"][t.state], 100);
    EXPECT_EQ(node(d[0], t.lying)["visible"], false);
    EXPECT_EQ(node(d[0], t.inHand)["visible"], true);
    expectAt(node(d[1], t.inHand), t.inHandAfterDrag);
    EXPECT_EQ(d[2]["scene"][t.state], 1001);
    EXPECT_EQ(node(d[2], t.lying)["visible"], true);
    EXPECT_EQ(node(d[2], t.inHand)["visible"], false);
    if (t.placedBack) expectAt(node(d[2], t.inHand), lying);
    for (const Seen& s : t.seen) EXPECT_EQ(node(d[s.step], s.name)["visible"], s.visible) << s.name << " " << s.step;
    for (const char* other : {"bowlState", "shampooState", "creamState", "brushState", "towelState", "showerState"})
        if (std::string(other) != t.state) {
            EXPECT_EQ(d[2]["scene"][other], 0) << other;
        }
}

// Away from both pour targets. The shower held below her shoulders stays
// where it was picked up, 54 left of and 212 above the finger.
INSTANTIATE_TEST_SUITE_P(
    Bath, BathTool,
    testing::Values(
        Tool{"Petals", "bowlOnShelf", "petalsInHand", "bowlState", {600, 600}, {600, 600}, false,
             {{0, "bowlBack", true}, {0, "bowlFront", true}, {1, "bowlBack", true},
              {2, "bowlBack", false}, {2, "bowlFront", false}, {2, "tubPetals", true}}},
        Tool{"Shampoo", "shampooOnShelf", "shampooInHand", "shampooState", {600, 300}, {600, 300}, false},
        Tool{"Cream", "creamOnShelf", "creamInHand", "creamState", {600, 700}, {600, 700}, true},
        Tool{"Brush", "brushOnShelf", "brushInHand", "brushState", {600, 300}, {600, 300}, true},
        Tool{"Towel", "towelOnShelf", "towelInHand", "towelState", {600, 300}, {600, 300}, true},
        Tool{"Shower", "showerOnWall", "showerInHand", "showerState", {400, 500}, {36 - 54, 726 + 212}, true}),
    [](const auto& info) { return std::string(info.param.what); });

// Taking the bowl again takes the petals out of the tub until it goes back.
TEST(Bath, PetalsLeaveTheTubWhileTheBowlIsHeld) {
    const P bowl = at("bowlOnShelf"), far{700, 950};
    auto d = roads::dumpsAfter(kStart, {touch("down", bowl) + touch("up", far) + "frames 1",
                                        touch("down", bowl) + "frames 1", touch("up", bowl) + "frames 1"});
    EXPECT_EQ(node(d[0], "tubPetals")["visible"], true) << "let go far from the tub";
    EXPECT_EQ(node(d[1], "tubPetals")["visible"], false);
    EXPECT_EQ(node(d[2], "tubPetals")["visible"], true);
}

// --- rubbing ---------------------------------------------------------------

// Two steps a move, and from 240 straight to full.
TEST(Bath, BrushRaisesABubbleToFull) {
    auto d = roads::dumpsAfter(kStart + pourShampoo(),
                               {touch("down", at("brushOnShelf")) + moves(at("bubble0"), 120), moves(at("bubble0"), 1)});
    EXPECT_EQ(opacity(d[0], "bubble0"), 240);
    EXPECT_EQ(opacity(d[1], "bubble0"), 255);
    EXPECT_FALSE(overlap(node(d[1], "brushInHand"), node(d[1], "bubble9")));
    EXPECT_EQ(opacity(d[1], "bubble9"), 0) << "a bubble the brush never reached";
}

// Three steps off a move; below 16 it goes at once: 16 to 13 and then 0,
// and after the next pour 18 to 15 and then 0.
TEST(Bath, TowelTakesThreeOffAndWhatIsFaintAtOnce) {
    const std::string once = towel(at("bubble4"), 1);
    auto d = roads::dumpsAfter(kStart, {pourShampoo() + brush(4, 8) + once, once,
                                        pourShampoo() + brush(4, 9) + once, once});
    const int left[] = {13, 0, 15, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(opacity(d[i], "bubble4"), left[i]) << "step " << i;
    EXPECT_EQ(d[1]["scene"]["bubbleState"], 1001);
    EXPECT_EQ(d[3]["scene"]["bubbleState"], 1001);
}

// The towel dries drop i while bubble i is under it, wherever drop i is.
TEST(Bath, TowelDriesADropThroughItsBubble) {
    const std::string wet = touch("down", at("showerOnWall")) + touch("up", at("showerOnWall")) + "frames 1\n";
    harness::Run r = harness::run(kStart + wet + touch("down", at("towelOnShelf")) + moves(at("bubble4"), 1));
    const json& d = r.dump;
    const json& t = node(d, "towelInHand");
    bool fadedThroughBubble = false, keptUnderTowel = false;
    for (int i = 0; i < 10; ++i) {
        bool viaBubble = overlap(t, node(d, bubble(i))), underTowel = overlap(t, node(d, drop(i)));
        EXPECT_EQ(opacity(d, drop(i)), viaBubble ? 241 : 244) << drop(i);
        fadedThroughBubble |= viaBubble && !underTowel;
        keptUnderTowel |= underTowel && !viaBubble;
    }
    ASSERT_TRUE(fadedThroughBubble && keptUnderTowel)
        << "the pictures moved: the towel at bubble 4 no longer tells a drop's box from its bubble's";
}

// Held at or above 568 the shower rinses every bubble and moves with its
// spray; held lower it does nothing at all.
TEST(Bath, ShowerRinsesOnlyFromHerShouldersUp) {
    const P wall = at("showerOnWall");
    auto d = roads::dumpsAfter(kStart + pourShampoo() + brush(4, 9) + touch("down", wall),
                               {moves({500, 567}, 1), moves({500, 568}, 1), touch("up", {500, 568}) + "frames 1"});
    EXPECT_EQ(opacity(d[0], "bubble4"), 18);
    expectAt(node(d[0], "showerInHand"), {wall.x - 54, wall.y + 212});
    expectAt(node(d[0], "showerWater"), {384, 51200});
    EXPECT_EQ(d[0]["scene"]["bubbleState"], 100);

    EXPECT_EQ(opacity(d[1], "bubble4"), 15);
    EXPECT_EQ(opacity(d[1], "bubble9"), 0);
    EXPECT_EQ(d[1]["scene"]["bubbleState"], 1001) << "the faint bubbles went at once";
    expectAt(node(d[1], "showerInHand"), {500 - 54, 568 + 212});
    expectAt(node(d[1], "showerWater"), {500 - 6, 568 - 30});

    for (int i = 0; i < 10; ++i) EXPECT_EQ(opacity(d[2], drop(i)), 244) << drop(i);
    expectAt(node(d[2], "showerWater"), {384, 51200});
}

// The brush works only on lather: not before the first pour, not after a
// rinse, and again after the next pour.
TEST(Bath, LatherLastsFromAPourToTheFirstRinse) {
    auto d = roads::dumpsAfter(kStart, {towel(at("bubble4"), 1), brush(4, 3), pourShampoo(), brush(4, 3),
                                        towel(at("bubble4"), 1), brush(4, 3), pourShampoo() + brush(4, 3)});
    EXPECT_EQ(d[0]["scene"]["bubbleState"], 1001) << "a clear bubble under the towel ends the lather at once";
    EXPECT_EQ(opacity(d[1], "bubble4"), 0);
    EXPECT_EQ(d[2]["scene"]["bubbleState"], 100);
    EXPECT_EQ(opacity(d[3], "bubble4"), 6);
    EXPECT_EQ(d[4]["scene"]["bubbleState"], 1001);
    EXPECT_EQ(opacity(d[5], "bubble4"), 0) << "brushed after the rinse";
    EXPECT_EQ(d[6]["scene"]["bubbleState"], 100);
    EXPECT_EQ(opacity(d[6], "bubble4"), 6);
}

// --- the pours ----------------------------------------------------------------

struct Pour {
    const char* what;
    const char* lying;
    const char* inHand;
    const char* target;
    const char* state;
    P pourAt;
    const char* shownAfter;   // what the pour leaves behind
    const char* hiddenAfter;  // null: nothing
    double seconds;           // from the touch to the tool's return
};
void PrintTo(const Pour& c, std::ostream* os) { *os << c.what; }
class BathPour : public testing::TestWithParam<Pour> {};

// Touches do nothing while a pour runs; the tool stays tilted over its
// target until the pour ends, and then lies back on the shelf.
TEST_P(BathPour, TiltsPoursAndIgnoresTouchesUntilItEnds) {
    const Pour& p = GetParam();
    const P target = at(p.target), other = at("towelOnShelf");
    const std::string reach = touch("down", at(p.lying)) + moves(target, 1) + moves(target, 1) + touch("up", target);
    auto d = roads::dumpsAfter(kStart, {reach,
                                        "seconds 0.4\n" + touch("down", other) + touch("up", other) + "frames 1",
                                        "seconds " + std::to_string(p.seconds - 0.4)});
    EXPECT_EQ(d[0]["scene"][p.state], 1001);
    expectAt(node(d[0], p.inHand), p.pourAt);

    EXPECT_EQ(d[1]["scene"]["towelState"], 0) << "a touch during the pour picked the towel up";
    EXPECT_EQ(node(d[1], p.inHand)["rotation"], 45);
    EXPECT_EQ(node(d[1], p.inHand)["visible"], true);

    EXPECT_EQ(node(d[2], p.inHand)["visible"], false);
    EXPECT_EQ(node(d[2], p.inHand)["rotation"], 0);
    EXPECT_EQ(node(d[2], p.lying)["visible"], true);
    EXPECT_EQ(node(d[2], p.shownAfter)["visible"], true) << p.shownAfter;
    if (p.hiddenAfter) {
        EXPECT_EQ(node(d[2], p.hiddenAfter)["visible"], false) << p.hiddenAfter;
    }
    harness::Run after =
        harness::run(kStart + reach + "seconds " + std::to_string(p.seconds) + "\n" + touch("down", other));
    EXPECT_EQ(after.dump["scene"]["towelState"], 100) << "touches came back";
}

// A second finger's tool cannot stay held through a pour, whose touches
// are off and lose its lift: it goes back as the pour starts, and the next
// tool taken follows its own finger.
TEST_P(BathPour, PutsBackTheToolInAnotherFinger) {
    const Pour& p = GetParam();
    const P target = at(p.target), brush = at("brushOnShelf"), away{600, 400};
    auto second = [](const char* verb, P q) {
        std::ostringstream s;
        s << verb << " 1 " << q.x << " " << q.y << "\n";
        return s.str();
    };
    const std::string pour = second("down", brush) + "frames 1\n" + touch("down", at(p.lying)) + moves(target, 1) +
                             moves(target, 1) + touch("up", target) + second("up", brush) + "seconds " +
                             std::to_string(p.seconds) + "\n";
    auto d = roads::dumpsAfter(kStart, {pour, touch("down", at("towelOnShelf")) + moves(away, 2)});
    EXPECT_EQ(d[0]["scene"]["brushState"], 1001);
    EXPECT_EQ(node(d[0], "brushOnShelf")["visible"], true);
    EXPECT_EQ(node(d[0], "brushInHand")["visible"], false);
    EXPECT_EQ(d[1]["scene"]["towelState"], 100);
    expectAt(node(d[1], "towelInHand"), away);
}

INSTANTIATE_TEST_SUITE_P(
    Bath, BathPour,
    testing::Values(Pour{"Shampoo", "shampooOnShelf", "shampooInHand", "headTarget", "shampooState", {321, 804},
                         "shampooPour", nullptr, 5.5},
                    Pour{"Cream", "creamOnShelf", "creamInHand", "tubTarget", "creamState", {358, 228}, "tubFoam",
                         "creamPour", 2.5}),
    [](const auto& info) { return std::string(info.param.what); });

// The lathered hair, the pour's last frame, stays until the brush is taken;
// a new cream starts from a tub without foam.
TEST(Bath, PoursLeaveTheirMarkUntilTheNextTool) {
    const P tub = at("tubTarget");
    const std::string cream =
        touch("down", at("creamOnShelf")) + moves(tub, 1) + moves(tub, 1) + touch("up", tub) + "seconds 2.4\n";
    auto d = roads::dumpsAfter(kStart + pourShampoo(),
                               {"frames 1", touch("down", at("brushOnShelf")) + touch("up", at("brushOnShelf")) + "frames 1",
                                cream + touch("down", at("creamOnShelf")) + "frames 1"});
    EXPECT_EQ(d[0]["scene"]["bubbleState"], 100);
    EXPECT_EQ(node(d[0], "shampooPour")["visible"], true);
    EXPECT_EQ(node(d[0], "shampooPour")["picture"], "shampoo_ani10_ipad.png");
    EXPECT_EQ(node(d[1], "shampooPour")["visible"], false);
    EXPECT_EQ(node(d[2], "tubFoam")["visible"], false);
}

// --- the tap -------------------------------------------------------------------

// Open, closed, open again: the tub fills and its waves start only the
// first time, and both keep going with the tap closed.
TEST(Bath, TapFillsTheTubOnlyOnItsFirstOpening) {
    const P k = at("tapKnob");
    const std::string knob = touch("down", k) + touch("up", k) + "frames 1\n";
    auto d = roads::dumpsAfter(kStart, {knob, "seconds 4.1", knob + "seconds 0.5", knob + "seconds 0.5"});
    EXPECT_EQ(d[0]["scene"]["tapState"], 1);
    EXPECT_EQ(d[0]["scene"]["tubFilled"], 100);
    EXPECT_EQ(node(d[0], "tapWater")["visible"], true);
    EXPECT_EQ(node(d[0], "tapWater")["actions"], 1);
    EXPECT_EQ(node(d[0], "tubWater")["actions"], 1) << "filling";
    EXPECT_TRUE(d[0]["schedules"].contains("waterwawanim"));

    EXPECT_EQ(node(d[1], "tubWater")["actions"], 2) << "filling and waves";
    EXPECT_EQ(node(d[1], "tubWater")["picture"], "water_wave_ipad (1).png");

    EXPECT_EQ(d[2]["scene"]["tapState"], 0);
    EXPECT_EQ(node(d[2], "tapWater")["visible"], false);
    EXPECT_EQ(node(d[2], "tapWater")["actions"], 0);
    EXPECT_EQ(node(d[2], "tapKnob")["picture"], "bath_blue1_tap_ipad.png");
    EXPECT_EQ(node(d[2], "tubWater")["actions"], 2);

    EXPECT_EQ(d[3]["scene"]["tapState"], 1);
    EXPECT_EQ(node(d[3], "tapKnob")["picture"], "bath_blue2_tap_ipad.png");
    EXPECT_EQ(node(d[3], "tubWater")["actions"], 2) << "no second filling";
    EXPECT_FALSE(d[3]["schedules"].contains("waterwawanim"));
}

}  // namespace
