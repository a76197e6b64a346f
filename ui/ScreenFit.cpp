/*
 * Derives the axis scales from the window size: 1536 x 1024 gives sx 2 and sy 1.
 */
#include "ui/ScreenFit.h"

#include "engine/scene/Director.h"

namespace ui {

ScreenFit ScreenFit::read() {
    ScreenFit f;
    eng::Size w = eng::Director::get().winSize();
    f.W = w.width;
    f.H = w.height;
    f.sx = f.W / game::kDesignWidth;
    f.sy = f.H * (1.0f / game::kDesignHeight);
    return f;
}

}  // namespace ui
