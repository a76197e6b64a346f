#pragma once
// The window the scenes run in, as the nodes on the stage see it: its size in
// points and the input it takes. The Director above attaches the view and
// feeds the input; layers and scenes reach them here.
#include "engine/base/Geometry.h"
#include "engine/input/Keypad.h"
#include "engine/input/Touch.h"

namespace eng {

enum class ResolutionPolicy { ExactFit };

// The drawable surface: its size in pixels and the design space stretched over it.
class GLView {
public:
    void setFrameSize(float w, float h) { frame_ = Size(w, h); recompute(); }
    Size frameSize() const { return frame_; }
    // Where the frame lies on the drawing surface, in pixels from its bottom
    // left: a surface larger than the frame (a letterboxed window) draws it
    // in a part of itself.
    void setFrameOrigin(int x, int y) { originX_ = x, originY_ = y; }
    int frameOriginX() const { return originX_; }
    int frameOriginY() const { return originY_; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    Size designSize() const { return design_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Frame pixels (origin top-left) to design points (origin top-left).
    Vec2 frameToDesign(Vec2 framePixel) const;
    Vec2 designToFrame(Vec2 designPoint) const;

private:
    void recompute();
    Size frame_, design_;
    float scaleX_ = 1, scaleY_ = 1;
    int originX_ = 0, originY_ = 0;
};

class Window {
public:
    static Window& get();

    void setView(GLView* view) { view_ = view; }
    GLView* view() const { return view_; }
    // In points: the design size once one is set; empty without a view.
    Size size() const;

    TouchDispatcher& touches() { return touches_; }
    KeypadDispatcher& keypad() { return keypad_; }

private:
    GLView* view_ = nullptr;
    TouchDispatcher touches_;
    KeypadDispatcher keypad_;
};

}  // namespace eng
