#pragma once
// The desktop's message box: a small panel over the game that closes itself.
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace eng::desktop {

class MessageOverlay {
public:
    static constexpr double kShownSeconds = 2.5, kFadeSeconds = 0.5;
    void show(const MessageBox& box, double now);
    // One small line at the foot of the window, such as where a file went.
    void notice(const std::string& text, double now);
    void tick(double now);

private:
    void present(Image img, const char* name, float heightShare, double now);
    double shownAt_ = -1;
};

}  // namespace eng::desktop
