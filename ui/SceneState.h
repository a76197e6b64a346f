#pragma once
// A scene's own state, member by member: what the state dump shows of the
// running scene, and what the driver's checks hold against the values the
// scene's rules allow.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace ui {

class SceneState {
public:
    struct Member {
        enum class Kind { Codes, Range, Point, Group } kind;
        std::string name;
        int value = 0;
        std::vector<int> codes = {};  // Codes: the values allowed
        int lo = 0, hi = 0;           // Range: lo..hi
        eng::Vec2 point = {};
        std::shared_ptr<SceneState> group = {};
    };

    // A member that holds one of a few codes (states, tool codes, flags).
    void codes(const char* name, int value, std::initializer_list<int> allowed);
    // A member that holds any whole number from lo to hi (counters).
    void range(const char* name, int value, int lo, int hi);
    // A point in scene coordinates; it must be finite.
    void point(const char* name, eng::Vec2 p);
    // Members shown together under one name (one counter per list, say).
    SceneState& group(const char* name);

    const std::vector<Member>& members() const { return members_; }
    // "name = value (allowed ...)" for each member out of bounds, groups as "group.name".
    std::vector<std::string> violations() const;

private:
    std::vector<Member> members_;
};

}  // namespace ui
