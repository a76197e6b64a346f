#pragma once
// The desktop's message box: a small panel over the game that closes itself.
#include "engine/base/Log.h"

namespace eng::desktop {

class MessageOverlay {
public:
    static constexpr double kShownSeconds = 2.5, kFadeSeconds = 0.5;
    void show(const MessageBox& box, double now);
    void tick(double now);

private:
    double shownAt_ = -1;
};

}  // namespace eng::desktop
