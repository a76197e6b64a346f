#pragma once
// Batching GL ES 2 renderer. Nodes hand it textured quads in scene space;
// consecutive quads that share a texture and a blend mode become one draw call.
// Quads wait in memory until something needs the GL (the end of the frame,
// another target, a clear, a full store): then every draw call reads its own
// stretch of one vertex buffer.
//
// Most of a scene stands still from one frame to the next, so the quads of
// each of a frame's flushes (the first, the second...) stay on the GPU in a
// buffer of their own, and a flush uploads only the stretches that differ
// from what the same flush of the last frame left there. A scene that stands
// still uploads nothing; one sprite that moves uploads its quad.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/GlGeneration.h"

namespace eng {

class Texture;

struct Vertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;  // premultiplied
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex v[4];
};

enum class Blend : uint8_t {
    Premultiplied,  // ONE, ONE_MINUS_SRC_ALPHA: ordinary pictures
    Additive,       // ONE, ONE: glowing particles
    Opaque,         // no blending needed: a picture with no see-through pixel, fully opaque
};

struct FrameStats {
    int drawCalls = 0;
    int quads = 0;
    int culled = 0;  // quads that lay wholly outside the target and cost nothing
    int uploaded = 0;  // quads sent to the GPU: those that changed
    // Pixels drawn (in every target), in screens: 1 is the window's pixels once.
    double fill = 0;
};

class Renderer {
public:
    static Renderer& get();

    // Quads that may wait for one upload: 16-bit indices reach 65536 vertices.
    static constexpr int kMaxQuadsPerBatch = 16384;
    // Flushes in a frame that keep their own vertex buffer; later ones share the last.
    static constexpr int kKeptFlushes = 8;

    // Create shaders and buffers on the current context (again after a loss).
    void initGL();
    // Forget every GL name without deleting it: the context that owned them is gone.
    void invalidateGL();

    // The framebuffer the frame is drawn into (0 for a window), its size in
    // pixels, and the scene-space size mapped onto it.
    void setDefaultTarget(unsigned framebuffer, int pixelWidth, int pixelHeight);
    void setViewport(int x, int y, int w, int h);
    void setProjection(float sceneWidth, float sceneHeight);

    void beginFrame(Color4F clear = {0, 0, 0, 1});
    void endFrame();  // flushes and records the frame's stats

    // A quad wholly outside the target is dropped here: parked and far-away
    // nodes cost no draw work.
    void drawQuad(const Texture* texture, const Quad& quad, Blend blend = Blend::Premultiplied);
    // The same for many quads at once: true when the region their corners lie
    // in (four points in scene space) is wholly outside the target. They then
    // count as culled and the caller submits none of them.
    bool cullRegion(const Vec2 (&corners)[4], int quads);
    // Hands every waiting quad to the GL.
    void flush();

    // Render into another framebuffer (render textures). Nested targets stack.
    void pushTarget(unsigned framebuffer, int pixelWidth, int pixelHeight, float sceneWidth, float sceneHeight);
    void popTarget();
    void clearTarget(Color4F color);

    // The context's generation (gl::generation()); every invalidateGL()
    // starts a new one.
    unsigned glGeneration() const { return gl::generation(); }
    bool hasGL() const { return program_ != 0; }

    const FrameStats& lastFrame() const { return last_; }
    const FrameStats& currentFrame() const { return current_; }

private:
    struct Target {
        unsigned fbo;
        int vx, vy, vw, vh;
        float sw, sh;
    };
    // A run of waiting quads that share a texture and a blend: one draw call.
    struct Batch {
        unsigned texture;  // GL name, taken when the batch started
        Blend blend;
        int first, count;  // among the waiting quads
    };
    void applyTarget(const Target& t);
    const Target& currentTarget() const { return stack_.empty() ? base_ : stack_.back(); }
    void releaseGL();
    void invalidateNames();
    void forgetPending();
    void setBlend(Blend blend);
    // What one flush of the frame left on the GPU.
    struct Kept {
        unsigned vbo = 0;
        size_t capacity = 0;     // quads the buffer's store holds
        std::vector<Quad> quads;  // what its first quads are now (the waiting ones already in place)
    };
    // A stretch of the waiting quads [first, end) that differs from the buffer.
    struct Stretch {
        size_t first, end;
    };
    Kept& keptForPending() { return kept_[std::min(flushInFrame_, kKeptFlushes - 1)]; }
    // Sends the buffer the stretches that changed.
    void upload(Kept& kept);

    unsigned program_ = 0, ibo_ = 0, white_ = 0;
    Kept kept_[kKeptFlushes];
    int flushInFrame_ = 0;
    int uProj_ = -1, uTex_ = -1;
    // Waiting quads are written straight into the kept copy of the buffer
    // they go to, where they differ from it: an unchanged quad costs one
    // compare, and the flush knows what to send without a second pass.
    size_t pending_ = 0;
    std::vector<Stretch> changed_;
    std::vector<Batch> batches_;
    Blend blendSet_ = Blend::Premultiplied;  // the GL's blend state, once known
    bool blendKnown_ = false;
    Target base_{0, 0, 0, 0, 0, 0, 0};
    std::vector<Target> stack_;
    float proj_[4] = {1, 1, 0, 0};  // scale x, y and offset x, y onto clip space
    float fillScale_ = 0;           // scene-space area to screens, in the current target
    FrameStats current_, last_;
};

}  // namespace eng
