/*
 * Records a snapshot of a scene's values together with what is allowed for each, then checks them
 * on request. Adding a member never rejects a bad value; violations reports it later, in the order
 * the members were added, and descends into groups.
 */
#include "ui/SceneState.h"

#include <algorithm>
#include <cmath>

namespace ui {

void SceneState::codes(const char* name, int value, std::initializer_list<int> allowed) {
    Member m{Member::Kind::Codes, name};
    m.value = value;
    // Copied into a vector because the list's backing array may not outlive the call.
    m.codes.assign(allowed);
    members_.push_back(std::move(m));
}

void SceneState::range(const char* name, int value, int lo, int hi) {
    Member m{Member::Kind::Range, name};
    m.value = value;
    m.lo = lo;
    m.hi = hi;
    members_.push_back(std::move(m));
}

void SceneState::point(const char* name, eng::Vec2 p) {
    Member m{Member::Kind::Point, name};
    m.point = p;
    members_.push_back(std::move(m));
}

SceneState& SceneState::group(const char* name) {
    Member m{Member::Kind::Group, name};
    m.group = std::make_shared<SceneState>();
    // The copy shares the same group object through its shared_ptr, so what the caller adds to the
    // returned reference shows up here, and that reference survives a reallocation of members_.
    members_.push_back(m);
    return *m.group;
}

std::vector<std::string> SceneState::violations() const {
    std::vector<std::string> out;
    for (const Member& m : members_) {
        switch (m.kind) {
            case Member::Kind::Codes:
                // With an empty list of codes every value counts as a violation.
                if (std::find(m.codes.begin(), m.codes.end(), m.value) == m.codes.end())
                    out.push_back(m.name + " = " + std::to_string(m.value) + " (not one of its codes)");
                break;
            case Member::Kind::Range:
                // Both ends are allowed: for 0..3, 3 passes and 4 is reported.
                if (m.value < m.lo || m.value > m.hi)
                    out.push_back(m.name + " = " + std::to_string(m.value) + " (outside " + std::to_string(m.lo) +
                                  ".." + std::to_string(m.hi) + ")");
                break;
            case Member::Kind::Point:
                if (!std::isfinite(m.point.x) || !std::isfinite(m.point.y)) out.push_back(m.name + " is not finite");
                break;
            case Member::Kind::Group:
                // Each level puts its own name in front, so a nested member reads like
                // "outer.inner.count = 4 (outside 0..3)".
                for (const std::string& v : m.group->violations()) out.push_back(m.name + "." + v);
                break;
        }
    }
    return out;
}

}  // namespace ui
