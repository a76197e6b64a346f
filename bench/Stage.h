#pragma once
// What the frame benchmarks share: a headless GL context on Mesa with the
// renderer and director attached, and a list of sprites over a few textures.
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/headless/EglContext.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace bench {

constexpr int kWidth = 768, kHeight = 1024, kTextures = 4, kSide = 32;

// The picture of texture i: one colour, partly transparent.
inline eng::Image spriteImage(int i) {
    eng::Image img;
    img.width = img.height = kSide;
    img.rgba.assign(size_t(kSide) * kSide * 4, 0);
    for (size_t p = 0; p < img.rgba.size(); p += 4) {
        img.rgba[p] = uint8_t(60 * i);
        img.rgba[p + 1] = 200;
        img.rgba[p + 2] = uint8_t(255 - 60 * i);
        img.rgba[p + 3] = 200;
    }
    return img;
}

// One sprite of the list, in design points with the origin bottom-left.
// Sprites are grouped by texture, as a scene's layers are, so each group batches.
struct Placement {
    int texture;
    float x, y, degrees;
    bool moves;  // one in `moveEvery` (none when it is 0)
};

inline std::vector<Placement> spriteList(int count, int moveEvery = 3) {
    std::vector<Placement> list;
    for (int i = 0; i < count; ++i)
        list.push_back({i * kTextures / count, float((i * 37) % kWidth), float((i * 91) % kHeight), float(i % 360),
                        moveEvery > 0 && i % moveEvery == 0});
    return list;
}

struct Stage {
    eng::EglContext context;
    eng::GLView view;
    std::vector<eng::Ptr<eng::Texture>> textures;

    Stage() {
        std::string error;
        if (!context.create(kWidth, kHeight, error)) {
            std::fprintf(stderr, "no GL context: %s\n", error.c_str());
            std::exit(1);
        }
        eng::Renderer::get().initGL();
        eng::Renderer::get().setDefaultTarget(context.framebuffer(), kWidth, kHeight);
        view.setFrameSize(kWidth, kHeight);
        view.setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::ExactFit);
        eng::Director::get().setOpenGLView(&view);
        for (int i = 0; i < kTextures; ++i)
            textures.push_back(eng::Texture::fromImage(spriteImage(i), "sprite" + std::to_string(i)));
    }
};

// The stage, its context current (a benchmark may have made another one current).
inline Stage& stage() {
    static Stage s;
    s.context.makeCurrent();
    return s;
}

}  // namespace bench
