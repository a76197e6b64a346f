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
