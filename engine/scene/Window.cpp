#include "engine/scene/Window.h"

namespace eng {

void GLView::setDesignResolutionSize(float w, float h, ResolutionPolicy) {
    design_ = Size(w, h);
    recompute();
}

// Exact fit: the design space is stretched over the whole frame.
void GLView::recompute() {
    if (design_.width <= 0 || design_.height <= 0) {
        scaleX_ = scaleY_ = 1;
        return;
    }
    scaleX_ = frame_.width / design_.width;
    scaleY_ = frame_.height / design_.height;
}

Vec2 GLView::frameToDesign(Vec2 p) const {
    return {scaleX_ != 0 ? p.x / scaleX_ : p.x, scaleY_ != 0 ? p.y / scaleY_ : p.y};
}

Vec2 GLView::designToFrame(Vec2 p) const { return {p.x * scaleX_, p.y * scaleY_}; }

Window& Window::get() {
    static auto* w = new Window;  // lives as long as the process, as the Director does
    return *w;
}

Size Window::size() const {
    if (!view_) return Size();
    Size d = view_->designSize();
    return d.width > 0 && d.height > 0 ? d : view_->frameSize();
}

}  // namespace eng
