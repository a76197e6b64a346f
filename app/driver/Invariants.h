#pragma once
// What must hold after every frame, whatever the input: the node tree's
// numbers, the scene stack, the shared game state, the running scene's own
// members, and no objects left over from earlier visits of the title screen.
#include <string>

namespace driver {

class Invariants {
public:
    // What broke, in one line; empty when everything holds.
    std::string check();

private:
    struct Counts {
        long nodes = 0, actions = 0, textures = 0;
        bool operator==(const Counts& o) const {
            return nodes == o.nodes && actions == o.actions && textures == o.textures;
        }
    };
    static Counts liveCounts();
    std::string checkTitleCounts();

    long scenesEntered_ = 0;
    bool haveTitleCounts_ = false;
    Counts titleCounts_;
};

}  // namespace driver
