#pragma once
// A real GL ES 2 context (Mesa, surfaceless EGL) for each test, with the
// renderer drawing into its 256x256 off-screen framebuffer and the texture
// cache reading pictures from a fresh temporary folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/headless/EglContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"

class GlFixture : public ::testing::Test {
protected:
    static constexpr int kScreen = 256;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(ctx_.create(kScreen, kScreen, error)) << error;
        startRenderer();
        char tmpl[] = "/tmp/corvella-render-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        eng::TextureCache::get().setAssetRoot(dir_);
    }

    void TearDown() override {
        if (window_) {
            eng::Director::get().setOpenGLView(nullptr);
            window_.reset();
        }
        eng::TextureCache::get().removeAll();
        eng::Renderer::get().invalidateGL();
        ctx_.destroy();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    void startRenderer() {
        auto& r = eng::Renderer::get();
        r.initGL();
        ASSERT_TRUE(r.hasGL());
        r.setDefaultTarget(ctx_.framebuffer(), kScreen, kScreen);
        r.setProjection(kScreen, kScreen);
    }

    // What a phone does to the app: the context and every GL object die, a
    // new context comes, and the engine rebuilds what it knows about.
    void loseContext() {
        newContextNothingRebuilt();
        eng::Texture::rebuildAll();
        eng::RenderTexture::rebuildAll();
    }

    // The first half of that: the new context, before the textures come back.
    void newContextNothingRebuilt() {
        ctx_.destroy();
        eng::Renderer::get().invalidateGL();
        std::string error;
        ASSERT_TRUE(ctx_.create(kScreen, kScreen, error)) << error;
        startRenderer();
    }

    std::string path(const std::string& file) const { return dir_ + "/" + file; }

    void writePng(const std::string& file, const eng::Image& img) {
        std::string error;
        ASSERT_TRUE(img.savePng(path(file), error)) << error;
    }

    void writeBytes(const std::string& file, const std::string& bytes) {
        FILE* f = std::fopen(path(file).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    // A window of that many design points, exactly fitted to as many pixels,
    // attached to the director for the rest of the test.
    void attachWindow(float width, float height) {
        window_ = std::make_unique<eng::GLView>();
        window_->setFrameSize(width, height);
        window_->setDesignResolutionSize(width, height, eng::ResolutionPolicy::ExactFit);
        eng::Director::get().setOpenGLView(window_.get());
    }

    eng::EglContext ctx_;
    std::unique_ptr<eng::GLView> window_;
    std::string dir_;
};

// An image whose every pixel comes from f(x, y) as 0xRRGGBBAA.
template <class F>
eng::Image makeImage(int w, int h, F f) {
    eng::Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = f(x, y);
            uint8_t* p = &img.rgba[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(c >> 24), p[1] = uint8_t(c >> 16), p[2] = uint8_t(c >> 8), p[3] = uint8_t(c);
        }
    return img;
}

inline eng::Image solidImage(int w, int h, uint32_t rgba) {
    return makeImage(w, h, [rgba](int, int) { return rgba; });
}

// Each channel of got within tol of want.
inline ::testing::AssertionResult colourNear(uint32_t got, uint32_t want, int tol) {
    for (int shift = 0; shift < 32; shift += 8) {
        int g = int((got >> shift) & 0xff), w = int((want >> shift) & 0xff);
        if (std::abs(g - w) > tol) {
            char buf[80];
            std::snprintf(buf, sizeof buf, "got 0x%08x, want 0x%08x (tolerance %d)", got, want, tol);
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}
