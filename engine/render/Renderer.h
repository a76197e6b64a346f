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
//
// Particles may come as point sprites instead: one vertex each, drawn in
// the same order among the quads, sent whole with each flush.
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

// A square drawn as one point sprite: its centre in scene space, its side in
// pixels and the part of the texture stretched over it (v0 at its top).
struct PointVertex {
    float x, y;
    float side;
    float u0, v0, u1, v1;
    uint8_t r, g, b, a;  // premultiplied
};

enum class Blend : uint8_t {
    Premultiplied,  // ONE, ONE_MINUS_SRC_ALPHA: ordinary pictures
    Additive,       // ONE, ONE: glowing particles
    Opaque,         // no blending needed: a picture with no see-through pixel, fully opaque
};

struct FrameStats {
    int drawCalls = 0;
    int quads = 0;  // point sprites count as the squares they are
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
    // Many small squares (particles) cost the software rasteriser far less
    // as point sprites than as two triangles each, but a point is dropped
    // whole once its centre leaves the target. True when squares of at most
    // `largestSide` scene points lying in this region (four points in scene
    // space) can be drawn as points: the region is wholly inside the target,
    // a scene point is as wide as it is high in pixels and the GL draws
    // points that large.
    bool pointsFit(const Vec2 (&corners)[4], float largestSide) const;
    // A square of `side` scene points centred on `centre`, with the
    // texture's drawn part over all of it; premultiplied colour.
    void drawPoint(const Texture* texture, Vec2 centre, float side, const uint8_t (&rgba)[4], Blend blend);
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

    // Scene points of the target drawn into now onto its pixels (from the
    // bottom left of its framebuffer).
    Affine sceneToPixels() const {
        const Target& t = currentTarget();
        const float sx = t.sw > 0 ? float(t.vw) / t.sw : 0, sy = t.sh > 0 ? float(t.vh) / t.sh : 0;
        return {sx, 0, 0, sy, float(t.vx), float(t.vy)};
    }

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
        bool points;       // point sprites, not quads
        int first, count;  // in quads_ (or points_)
    };
    // The batch the next quad or point joins.
    Batch& batchFor(unsigned texture, Blend blend, bool points, int first);
    void bindQuadAttributes();
    void bindPointAttributes();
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
        std::vector<Quad> quads;  // what its first quads are now
    };
    // Brings the buffer's contents to quads_, uploading what differs.
    void upload(Kept& kept);

    unsigned program_ = 0, ibo_ = 0, white_ = 0;
    unsigned pointProgram_ = 0, pointVbo_ = 0;
    int uPointProj_ = -1, uPointTex_ = -1;
    float maxPointSide_ = 0;  // in pixels; 0: quads only
    std::vector<PointVertex> points_;
    Kept kept_[kKeptFlushes];
    int flushInFrame_ = 0;
    int uProj_ = -1, uTex_ = -1;
    std::vector<Quad> quads_;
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
