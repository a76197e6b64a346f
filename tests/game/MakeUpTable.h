#pragma once
// Working the make-up table from scripts. Every place is read from a dump of
// the moment before, so the scripts follow the pictures' sizes wherever the
// artwork puts things.
#include <cmath>
#include <string>

#include "Harness.h"
#include "Roads.h"

namespace table {

using harness::json;

struct Point {
    double x, y;
};

inline std::string at(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// The centre of a node of the scene, or of an item inside a menu of it.
inline Point centre(const json& dump, const std::string& name) {
    const json& n = roads::node(dump, name);
    return {n.value("x", 0.0), n.value("y", 0.0)};
}
inline Point centreIn(const json& dump, const std::string& menu, const std::string& item) {
    const json& m = roads::node(dump, menu);
    const json* i = harness::find(m, item);
    if (!i) return {-1000, -1000};
    return {m["x"].get<double>() + (*i)["x"].get<double>(), m["y"].get<double>() + (*i)["y"].get<double>()};
}

// Holds an arrow ("next" or "previous") down for that many frames.
inline std::string holdArrow(const json& dump, const std::string& arrow, int frames) {
    std::string p = at(centre(dump, arrow));
    return "down 0 " + p + "\nframes " + std::to_string(frames) + "\nup 0 " + p + "\n";
}

// Scrolls the row or the open panels with the next arrow until the item's
// centre is on the screen (each step is 100 points, finished a second
// after release), then taps it. The panels and the row run below the
// arrows, so the arrows' column is no obstacle.
inline std::string tapItem(const json& dump, const std::string& menu, const std::string& item) {
    Point p = centreIn(dump, menu, item);
    int steps = p.x > 700 ? int(std::ceil((p.x - 700) / 100)) : 0;
    std::string s;
    if (steps > 0) s = holdArrow(dump, "next", steps) + "seconds 1.1\n";
    return s + "tap " + at({p.x - 100 * steps, p.y}) + "\n";
}

// The close button stands where its category's panels cannot reach.
inline const std::string kClose = "tap 687 430\n";

// The table for heroine 1, with nothing done yet.
inline const std::string& road() { return roads::kToMakeUp; }

// Runs `script` and gives back its dump.
inline json dumpAfter(const std::string& script) { return harness::run(script + "frames 1\n").dump; }

// The category row's button of that action, tapped from the start.
inline std::string openCategory(const std::string& action, const std::string& from = road()) {
    return from + tapItem(dumpAfter(from), "categoryRow", action);
}

// Opens the category and chooses the item of that tag in the panel.
inline std::string choose(const std::string& action, const std::string& panel, int tag,
                          const std::string& from = road()) {
    std::string open = openCategory(action, from);
    return open + tapItem(dumpAfter(open), panel, panel + "Item" + std::to_string(tag));
}

// Down at `p`, `moves` moves there, and up only when `lift` is set.
inline std::string rub(Point p, int moves, bool lift = true) {
    std::string s = "down 0 " + at(p) + "\n";
    for (int i = 0; i < moves; ++i) s += "move 0 " + at(p) + "\n";
    return s + (lift ? "up 0 " + at(p) + "\n" : "");
}

}  // namespace table
