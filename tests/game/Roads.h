#pragma once
// Script pieces that walk the front screens, and a way to look at the state
// at several moments of one run. Touch points are the sprites' design centres.
#include <fstream>
#include <string>
#include <vector>

#include "Harness.h"

namespace roads {

// Each road ends with its last scene running (the switch has taken effect).
inline const std::string kToTitle = "frames 1\ntap 398 177\n";
inline const std::string kToSelection = kToTitle + "tap 133 38\n";
inline const std::string kToLevel = kToSelection + "tap 384 572\n";
inline const std::string kToLevelWithHeroine2 = kToSelection + "tap 480 38\ntap 384 572\n";

// The four activities, by paging the activity menu (facial spa, bath,
// make-up, dress-up) and touching the picture.
inline std::string toActivity(int nexts, const std::string& level = kToLevel) {
    std::string s = level;
    for (int i = 0; i < nexts; ++i) s += "tap 596 38\n";
    return s + "tap 384 572\n";
}
inline const std::string kToFacial = toActivity(0), kToBath = toActivity(1), kToMakeUp = toActivity(2),
                         kToDressUp = toActivity(3);
inline const std::string kToBathWithHeroine2 = toActivity(1, kToLevelWithHeroine2);

// The wardrobe, reached from the activity menu after `lines` set shared
// values (a make-up look, say) that the menu's own reset would clear.
inline std::string toDressUpWith(const std::string& lines, const std::string& level = kToLevel) {
    return toActivity(3, level + lines);
}

// The fold-out menu of an activity scene: open it (and let the entries
// slide out), then touch an entry where it stands when open.
inline const std::string kOpenMenu = "tap 69 829\nseconds 0.2\n";
inline std::string menuEntry(const std::string& entry) {
    struct Slot {
        const char* name;
        int x, y;
    };
    static const Slot slots[] = {{"home", 69, 679},       {"more", 69, 579},       {"sound", 69, 479},
                                 {"save", 69, 379},       {"makeupview", 219, 829}, {"dressupviewbtn", 319, 829}};
    for (auto& s : slots)
        if (entry == s.name) return kOpenMenu + "tap " + std::to_string(s.x) + " " + std::to_string(s.y) + "\n";
    return "# no entry " + entry + "\n";
}

// Runs `start`, then each step followed by a dump; returns those dumps in order.
inline std::vector<harness::json> dumpsAfter(const std::string& start, const std::vector<std::string>& steps,
                                             harness::Run* run = nullptr) {
    std::string dir = harness::tempDir();
    std::string script = start;
    for (size_t i = 0; i < steps.size(); ++i)
        script += steps[i] + "\ndump " + dir + "/step" + std::to_string(i) + ".json\n";
    harness::Run r = harness::run(script);
    std::vector<harness::json> dumps;
    for (size_t i = 0; i < steps.size(); ++i) {
        std::ifstream in(dir + "/step" + std::to_string(i) + ".json");
        dumps.push_back(harness::json::parse(in, nullptr, false));
    }
    if (run) *run = std::move(r);
    return dumps;
}

// The node a name stands for, or an empty object when the tree lacks it.
inline const harness::json& node(const harness::json& dump, const std::string& name) {
    static const harness::json none = harness::json::object();
    const harness::json* n = harness::find(dump["tree"], name);
    return n ? *n : none;
}

inline int count(const harness::json& list, const std::string& item) {
    int n = 0;
    for (auto& e : list)
        if (e == item) ++n;
    return n;
}

}  // namespace roads
