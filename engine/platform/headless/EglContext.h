#pragma once
// A GL ES 2 context without a window: EGL on Mesa's surfaceless platform, with
// an off-screen framebuffer standing in for the window's. destroy() followed
// by create() behaves like the context loss a phone puts an app through.
#include <string>

#include "engine/render/Image.h"

namespace eng {

class EglContext {
public:
    EglContext() = default;
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Makes the context current with its framebuffer bound.
    bool create(int width, int height, std::string& error);
    void destroy();
    bool makeCurrent();
    bool isCurrent() const;
    static bool anyCurrent();

    // Ends a frame as a window's swap does: the GL gets to work on it now.
    // Without it the driver keeps every frame's work queued until something
    // reads pixels back, and a long run holds hundreds of frames in memory.
    void present();

    unsigned framebuffer() const { return fbo_; }
    int width() const { return w_; }
    int height() const { return h_; }
    // The framebuffer's pixels, upright and not premultiplied.
    Image readPixels() const;

private:
    void* display_ = nullptr;  // EGLDisplay
    void* context_ = nullptr;  // EGLContext
    unsigned fbo_ = 0, colour_ = 0;
    int w_ = 0, h_ = 0;
};

}  // namespace eng
