/*
 * Opens a GL ES 2 context on EGL's surfaceless platform and gives it a renderbuffer-backed
 * framebuffer to draw in. create() checks each extension before relying on it and stores the
 * handles once the context is current; from then on destroy() can undo everything, and it also
 * runs first in create() and in the destructor. Presenting and reading back work only while this
 * context is current on the calling thread, and otherwise do nothing or give an empty image.
 */
#include "engine/platform/headless/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace eng {

namespace {

// Matches whole names in a space-separated list: "EGL_KHR_image" is not found in
// "EGL_KHR_image_base". A null list, as a failed query returns, holds no extension.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == 0)) return true;
    return false;
}

// eglGetError() also resets the error, so call this right after the failing call, before another
// EGL call.
std::string eglErrorText(const char* what) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s failed (EGL error 0x%x)", what, unsigned(eglGetError()));
    return buf;
}

}  // namespace

EglContext::~EglContext() { destroy(); }

bool EglContext::create(int width, int height, std::string& error) {
    // Comes before the size check, so even a call with an invalid size drops the old context.
    destroy();
    if (width <= 0 || height <= 0) {
        error = "invalid framebuffer size";
        return false;
    }
    // Client extensions are queried without a display, because the platform must be known before
    // one can be asked for.
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExts, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        return false;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error = "eglGetPlatformDisplayEXT is missing";
        return false;
    }
    EGLDisplay dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (dpy == EGL_NO_DISPLAY) {
        error = eglErrorText("eglGetPlatformDisplayEXT");
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(dpy, &major, &minor)) {
        error = eglErrorText("eglInitialize");
        return false;
    }
    const char* exts = eglQueryString(dpy, EGL_EXTENSIONS);
    if (!hasExtension(exts, "EGL_KHR_surfaceless_context")) {
        error = "EGL cannot make a context current without a surface";
        return false;
    }
    // The bound API is per-thread state and decides what kind of context eglCreateContext makes.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = eglErrorText("eglBindAPI");
        return false;
    }
    const EGLint configAttrs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                  EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, so the count is tested as well.
    if (!eglChooseConfig(dpy, configAttrs, &config, 1, &count) || count < 1) {
        if (!hasExtension(exts, "EGL_KHR_no_config_context")) {
            error = "no EGL config for GL ES 2";
            return false;
        }
        config = EGL_NO_CONFIG_KHR;  // the framebuffer is ours, so no config is needed
    }
    const EGLint contextAttrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, contextAttrs);
    if (ctx == EGL_NO_CONTEXT) {
        error = eglErrorText("eglCreateContext");
        return false;
    }
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        error = eglErrorText("eglMakeCurrent");
        // The members are not set yet, so destroy() would not free this context.
        eglDestroyContext(dpy, ctx);
        return false;
    }
    display_ = dpy;
    context_ = ctx;
    w_ = width;
    h_ = height;

    const char* glExts = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // Core GL ES 2 has no 8-bit-per-channel renderbuffer format; without the extension, colours
    // drop to 4 bits a channel.
    GLenum format = hasExtension(glExts, "GL_OES_rgb8_rgba8") ? GL_RGBA8_OES : GL_RGBA4;
    GLuint rb = 0, fbo = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb);
    // Stored before the completeness check so that destroy() deletes both objects if it fails.
    colour_ = rb;
    fbo_ = fbo;
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "off-screen framebuffer incomplete (0x%x)", unsigned(status));
        error = buf;
        destroy();
        return false;
    }
    // A context first made current without a surface starts with an empty viewport.
    glViewport(0, 0, width, height);
    return true;
}

void EglContext::destroy() {
    if (!context_) return;
    EGLDisplay dpy = static_cast<EGLDisplay>(display_);
    EGLContext ctx = static_cast<EGLContext>(context_);
    // GL deletes act on whichever context is current, so with another one current they could hit
    // its objects of the same number. Skipped here, ours go with the context, which shares with no
    // other.
    if (isCurrent()) {
        GLuint fbo = fbo_, rb = colour_;
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (rb) glDeleteRenderbuffers(1, &rb);
        // A context still current is only marked for deletion, so it is released first.
        eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    // The display stays initialised: other contexts in the process may share it.
    eglDestroyContext(dpy, ctx);
    context_ = nullptr;
    display_ = nullptr;
    fbo_ = colour_ = 0;
    w_ = h_ = 0;
}

void EglContext::present() {
    if (isCurrent()) glFlush();
}

// Does not rebind the framebuffer: the binding is part of the context's state and is as it was
// left.
bool EglContext::makeCurrent() {
    if (!context_) return false;
    return eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                          static_cast<EGLContext>(context_)) == EGL_TRUE;
}

bool EglContext::isCurrent() const { return context_ && eglGetCurrentContext() == static_cast<EGLContext>(context_); }

// Counts contexts made by others too, but only on the calling thread.
bool EglContext::anyCurrent() { return eglGetCurrentContext() != EGL_NO_CONTEXT; }

Image EglContext::readPixels() const {
    if (!isCurrent() || !fbo_) return Image();
    GLint previous = 0;
    // The caller may be drawing into another framebuffer, so its binding is put back after the
    // read.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    std::vector<uint8_t> px(size_t(w_) * h_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return Image::fromGLPixels(w_, h_, px.data());
}

}  // namespace eng
