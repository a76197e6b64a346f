// The fold-out menu of the four activity scenes: where each entry leads, the
// make-up table waiting under the wardrobe, the slide out and back, the hide
// half a second after closing, and the back key.
#include <gtest/gtest.h>

#include "Harness.h"
#include "Roads.h"

using harness::json;
using roads::menuEntry;
using roads::node;

namespace {

struct Leave {
    const char* what;
    std::string script;
    std::vector<std::string> stack;  // bottom first
    int makupId;
};
void PrintTo(const Leave& c, std::ostream* os) { *os << c.what; }

class FoldOutLeads : public testing::TestWithParam<Leave> {};

TEST_P(FoldOutLeads, ToItsSceneWithTheStackAndMakupId) {
    const Leave& c = GetParam();
    harness::Run r = harness::run(c.script + "frames 1\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.dump["scenes"], json(c.stack));
    EXPECT_EQ(r.dump["running"], c.stack.back());
    EXPECT_EQ(r.dump["state"]["makup_id"], c.makupId);
}

const std::string kPushed = roads::kToMakeUp + menuEntry("makeupview");

INSTANTIATE_TEST_SUITE_P(
    Menu, FoldOutLeads,
    testing::Values(
        Leave{"BathHome", roads::kToBath + menuEntry("home"), {"Mermaid_LevelScreen"}, 0},
        Leave{"BathMore", roads::kToBath + menuEntry("more"), {"wedding_makeover"}, 0},
        Leave{"BathMakeupview", roads::kToBath + menuEntry("makeupview"), {"MakeUp"}, 0},
        Leave{"BathDressupviewbtn", roads::kToBath + menuEntry("dressupviewbtn"), {"Mermaid_Dressup"}, 0},
        Leave{"BathBackKey", roads::kToBath + "back\n", {"Mermaid_LevelScreen"}, 0},
        Leave{"FacialMore", roads::kToFacial + menuEntry("more"), {"BathView"}, 0},
        Leave{"FacialMakeupview", roads::kToFacial + menuEntry("makeupview"), {"Mermaid_Dressup"}, 0},
        Leave{"FacialDressupviewbtn", roads::kToFacial + menuEntry("dressupviewbtn"), {"MakeUp"}, 0},
        Leave{"MakeUpMore", roads::kToMakeUp + menuEntry("more"), {"BathView"}, 0},
        Leave{"MakeUpDressupviewbtn", roads::kToMakeUp + menuEntry("dressupviewbtn"), {"wedding_makeover"}, 0},
        Leave{"MakeUpPushesTheWardrobe", kPushed, {"MakeUp", "Mermaid_Dressup"}, 100},
        Leave{"WardrobePopsBack", kPushed + menuEntry("dressupviewbtn"), {"MakeUp"}, 100},
        // Leaving the pushed wardrobe any other way drops the waiting table too.
        Leave{"PushedWardrobeHome", kPushed + menuEntry("home"), {"Mermaid_LevelScreen"}, 0},
        Leave{"PushedWardrobeBackKey", kPushed + "back\n", {"Mermaid_LevelScreen"}, 0},
        Leave{"PushedWardrobeBath", kPushed + menuEntry("more"), {"BathView"}, 0},
        Leave{"PushedWardrobeFacial", kPushed + menuEntry("makeupview"), {"wedding_makeover"}, 0},
        // A wardrobe reached from elsewhere builds a new make-up table.
        Leave{"WardrobeMakeUpAnew", roads::kToDressUp + menuEntry("dressupviewbtn"), {"MakeUp"}, 0},
        Leave{"WardrobeHome", roads::kToDressUp + menuEntry("home"), {"Mermaid_LevelScreen"}, 0}),
    [](const auto& info) { return std::string(info.param.what); });

// The table that comes back is the one that waited: its open menu, its touch
// point and its screen-view hit are still the first ones.
TEST(FoldOut, PopBringsBackTheSameMakeUpTable) {
    auto d = roads::dumpsAfter(roads::kToMakeUp, {"frames 1", menuEntry("makeupview"), menuEntry("dressupviewbtn") + "frames 1"});
    ASSERT_EQ(d[2]["running"], "MakeUp");
    EXPECT_EQ(d[2]["scene"]["menuState"], 2) << "the table's menu was left open when the wardrobe came";
    EXPECT_EQ(d[2]["scene"]["touchPoint"], d[0]["scene"]["touchPoint"]);
    int makeUpHits = 0;
    for (auto& hit : d[2]["analytics"])
        if (hit.get<std::string>().find("&cd=MakeUp&") != std::string::npos) ++makeUpHits;
    EXPECT_EQ(makeUpHits, 1) << "no second make-up table was built";
}

struct Entry {
    const char* name;
    float x, y;  // open
    bool shownOpen;
};
const Entry kEntries[] = {
    {"home", 69, 679, true},           {"more", 69, 579, true},       {"sound", 69, 479, true},
    {"makeupview", 219, 829, true},    {"makeoverview", 219, 829, false}, {"dressupviewbtn", 319, 829, true},
    {"save", 69, 379, true},
};

void expectEntries(const json& d, bool open, bool visible, const char* when) {
    SCOPED_TRACE(when);
    for (const Entry& e : kEntries) {
        const json& menu = node(d, std::string(e.name) + "Menu");
        if (menu.empty()) continue;  // the save entry is the wardrobe's alone
        SCOPED_TRACE(e.name);
        EXPECT_NEAR(menu["x"].get<double>(), open ? e.x : 69, 1e-3);
        EXPECT_NEAR(menu["y"].get<double>(), open ? e.y : 829, 1e-3);
        EXPECT_EQ(menu["visible"], visible && e.shownOpen);
    }
    const json& setting = node(d, "settingMenu");
    EXPECT_EQ(setting["visible"], true);
    EXPECT_NEAR(setting["x"].get<double>(), 69, 1e-3);
}

// Opening shows the entries at once and slides them out in 0.1 s; closing
// slides them back in 0.1 s and hides them half a second after the touch.
// A slide's first frame moves nothing, so it lands one frame after 0.1 s.
TEST(FoldOut, SlidesOutAndBackThenHides) {
    const std::string touch = "down 0 69 829\nup 0 69 829\n";
    for (const std::string& road : {roads::kToBath, roads::kToDressUp}) {
        auto d = roads::dumpsAfter(road, {"frames 1", touch + "seconds 0.1\nframes 1",
                                          touch + "seconds 0.1\nframes 1", "seconds 0.3", "seconds 0.1"});
        expectEntries(d[0], false, false, "at the start");
        EXPECT_EQ(d[0]["scene"]["menuState"], 1);
        expectEntries(d[1], true, true, "0.1 s after opening");
        EXPECT_EQ(d[1]["scene"]["menuState"], 2);
        expectEntries(d[2], false, true, "0.1 s after closing");
        EXPECT_EQ(d[2]["scene"]["menuState"], 1);
        EXPECT_NEAR(d[2]["schedules"]["menubuttonHide"].get<double>(), 0.5 - 0.1 - 1.0 / 60, 1e-3);
        expectEntries(d[3], false, true, "0.4 s after closing");
        expectEntries(d[4], false, false, "0.5 s after closing");
        EXPECT_TRUE(d[4]["schedules"].empty());
    }
}

// Opening again while the entries slide back, and before the pending hide:
// they go straight to their places and stay shown.
TEST(FoldOut, ReopeningSoonAfterClosingKeepsTheEntriesOut) {
    auto d = roads::dumpsAfter(roads::kToMakeUp, {"tap 69 829\nseconds 0.2\ntap 69 829\ntap 69 829\nseconds 0.7",
                                                  "tap 69 829\nseconds 0.7"});
    EXPECT_EQ(d[0]["scene"]["menuState"], 2);
    expectEntries(d[0], true, true, "reopened");
    EXPECT_EQ(d[1]["scene"]["menuState"], 1);
    expectEntries(d[1], false, false, "closed again");
}

// The entries answer only while shown; the setting button, drawn over them,
// answers first where they lie folded under it.
TEST(FoldOut, FoldedEntriesNeitherShowNorAnswer) {
    auto d = roads::dumpsAfter(roads::kToBath, {"tap 69 679", "tap 69 829\nseconds 0.2\ntap 69 829\ntap 69 829"});
    EXPECT_EQ(d[0]["running"], "BathView") << "home is hidden, so its place does nothing";
    EXPECT_EQ(d[1]["running"], "BathView");
    EXPECT_EQ(d[1]["scene"]["menuState"], 2) << "the third touch on the setting button opened the menu again";
}

TEST(FoldOut, SoundEntrySwitchesTheSoundWithTheActivityPictures) {
    // The menu stays open after the sound entry, so its other entries are still there.
    auto d = roads::dumpsAfter(roads::kToFacial, {menuEntry("sound"), "tap 69 479", "tap 69 579"});
    EXPECT_EQ(d[0]["state"]["Sound_int"], 0);
    EXPECT_EQ(node(d[0], "sound")["picture"], "soundof.png");
    EXPECT_EQ(d[1]["state"]["Sound_int"], 1);
    EXPECT_EQ(node(d[1], "sound")["picture"], "soundon.png");
    EXPECT_DOUBLE_EQ(d[1]["audio"]["musicVolume"].get<double>(), 5.0);
    EXPECT_EQ(d[2]["running"], "BathView");
}

}  // namespace
