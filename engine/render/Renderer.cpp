/*
 * Queues quads in drawing order, groups neighbours of the same texture and blend into batches, and
 * draws them with one shader program in flush. Each quad is compared with the one kept at the same
 * place from an earlier flush, so upload sends only the stretches that changed. Queued quads carry
 * no target or projection of their own, so whatever changes those flushes first. Drawing needs a
 * successful initGL; without a program, quads are still counted but no draw call is made. After a
 * lost context, invalidateGL and then initGL bring the renderer back.
 */
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

// 16-bit indices address at most 65536 vertices.
static_assert(Renderer::kMaxQuadsPerBatch * 4 <= 65536, "batch too large for 16-bit indices");
// Two floats of position, two of texture coordinates and four colour bytes: 8 + 8 + 4, with no
// padding.
static_assert(sizeof(Vertex) == 20, "vertex layout is shared with the shader attributes");

constexpr GLuint kAttrPos = 0, kAttrUV = 1, kAttrColor = 2;

const char* kVertexShader = R"(
attribute vec2 aPos;
attribute vec2 aUV;
attribute vec4 aColor;
uniform vec4 uProj;
varying vec2 vUV;
varying vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos * uProj.xy + uProj.zw, 0.0, 1.0);
}
)";

// Texture and vertex colour are both premultiplied, so their product is too.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTex;
varying vec2 vUV;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTex, vUV) * vColor;
}
)";

// Returns 0 on failure. When GL gives no shader object at all it stays silent, and initGL warns
// once for both shaders.
GLuint compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    if (!s) return 0;
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512] = {0};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        warn("renderer: %s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

Renderer& Renderer::get() {
    static Renderer renderer;
    return renderer;
}

// Deletes the GL objects, so the context they were made on must be current. For a lost context,
// invalidateNames alone is the way.
void Renderer::releaseGL() {
    if (program_) glDeleteProgram(program_);
    for (Kept& k : kept_)
        if (k.vbo) glDeleteBuffers(1, &k.vbo);
    GLuint ibo = ibo_;
    if (ibo) glDeleteBuffers(1, &ibo);
    GLuint white = white_;
    if (white) glDeleteTextures(1, &white);
    invalidateNames();
}

// Makes no GL calls, so it also works when the context is gone. The kept quads go with their
// buffers; otherwise an unchanged quad would be taken as already uploaded to a buffer that no
// longer exists.
void Renderer::invalidateNames() {
    program_ = ibo_ = white_ = 0;
    for (Kept& k : kept_) k = Kept{};
    uProj_ = uTex_ = -1;
    blendKnown_ = false;
}

void Renderer::forgetPending() {
    pending_ = 0;
    changed_.clear();
    batches_.clear();
}

void Renderer::initGL() {
    if (program_) releaseGL();  // same context: replace, do not leak
    forgetPending();

    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        if (!vs && !fs) warn("renderer: no GL context; nothing will be drawn");
        return;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    // Attribute locations take effect at link time, so they are bound before glLinkProgram. flush
    // relies on the same numbers.
    glBindAttribLocation(prog, kAttrPos, "aPos");
    glBindAttribLocation(prog, kAttrUV, "aUV");
    glBindAttribLocation(prog, kAttrColor, "aColor");
    glLinkProgram(prog);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[512] = {0};
        glGetProgramInfoLog(prog, sizeof info, nullptr, info);
        warn("renderer: shader program does not link: %s", info);
        glDeleteProgram(prog);
        return;
    }
    program_ = prog;
    uProj_ = glGetUniformLocation(prog, "uProj");
    uTex_ = glGetUniformLocation(prog, "uTex");
    glUseProgram(prog);
    // The sampler reads texture unit 0, the one flush makes active.
    glUniform1i(uTex_, 0);

    GLuint ibo = 0;
    glGenBuffers(1, &ibo);
    ibo_ = ibo;

    // Two triangles per quad over the corners BL, BR, TL, TR.
    std::vector<GLushort> indices(size_t(kMaxQuadsPerBatch) * 6);
    for (int q = 0; q < kMaxQuadsPerBatch; ++q) {
        // Quad 1 starts at vertex 4 and gets the indices 4, 5, 6 and 6, 5, 7; the two triangles
        // share the edge from BR to TL.
        GLushort base = GLushort(q * 4);
        GLushort* i = &indices[size_t(q) * 6];
        i[0] = base; i[1] = GLushort(base + 1); i[2] = GLushort(base + 2);
        i[3] = GLushort(base + 2); i[4] = GLushort(base + 1); i[5] = GLushort(base + 3);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);

    // Coloured quads sample this, so they share the textured path.
    GLuint white = 0;
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    const uint8_t px[4] = {255, 255, 255, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    white_ = white;

    // No picture may be larger than a texture can be.
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    // If GL gives no answer, the side limit stays as it was. The pixel budget is kept either way.
    if (maxSide > 0) {
        ImageLimits limits = imageLimits();
        limits.maxSide = maxSide;
        setImageLimits(limits);
    }

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    blendKnown_ = false;
    applyTarget(currentTarget());
}

// For a context that is already lost: names are dropped, not deleted. The new generation tells
// other holders of GL names that theirs are stale. Nothing is drawn again until initGL has run.
void Renderer::invalidateGL() {
    invalidateNames();
    forgetPending();
    stack_.clear();  // their framebuffers died with the context
    gl::startNewGeneration();
}

void Renderer::setDefaultTarget(unsigned framebuffer, int pixelWidth, int pixelHeight) {
    // The queued quads were meant for the old framebuffer and must reach it before the change.
    flush();
    base_.fbo = framebuffer;
    base_.vx = base_.vy = 0;
    base_.vw = pixelWidth;
    base_.vh = pixelHeight;
    // While a pushed target is in use the new base is only stored; popTarget applies it once the
    // stack is empty.
    if (stack_.empty()) applyTarget(base_);
}

void Renderer::setViewport(int x, int y, int w, int h) {
    // An unchanged viewport returns before the flush, which would otherwise split a batch for
    // nothing.
    if (x == base_.vx && y == base_.vy && w == base_.vw && h == base_.vh) return;
    flush();
    base_.vx = x;
    base_.vy = y;
    base_.vw = w;
    base_.vh = h;
    if (stack_.empty()) applyTarget(base_);
}

void Renderer::setProjection(float sceneWidth, float sceneHeight) {
    if (sceneWidth == base_.sw && sceneHeight == base_.sh) return;
    flush();
    base_.sw = sceneWidth;
    base_.sh = sceneHeight;
    if (stack_.empty()) applyTarget(base_);
}

void Renderer::applyTarget(const Target& t) {
    // Scene (0,0)-(sw,sh) onto clip space (-1,-1)-(1,1).
    proj_[0] = t.sw > 0 ? 2.0f / t.sw : 0.0f;
    // For a scene 600 high, y = 300 becomes 300 * 2 / 600 - 1 = 0, the middle. A scene without a
    // size gets scale 0 instead of a division by zero.
    proj_[1] = t.sh > 0 ? 2.0f / t.sh : 0.0f;
    proj_[2] = -1.0f;
    proj_[3] = -1.0f;
    // Pixels per scene point squared, over the window's pixels: a scene-space
    // area times this is a share of one screen.
    const float basePixels = float(base_.vw) * float(base_.vh);
    // A 1600x1200 window over an 800x600 scene gives 2 * 2 / 1920000, so a quad covering all
    // 480000 square points counts as 1 screen.
    fillScale_ = t.sw > 0 && t.sh > 0 && basePixels > 0 ? (float(t.vw) / t.sw) * (float(t.vh) / t.sh) / basePixels : 0;
    // The projection and fill scale above are set even without a program, since drawQuad uses the
    // scale for its statistics.
    if (!program_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport(t.vx, t.vy, t.vw, t.vh);
}

void Renderer::beginFrame(Color4F clear) {
    // Leftover quads are drawn and counted before the reset, so they stay out of the new frame's
    // figures.
    flush();
    current_ = FrameStats{};
    flushInFrame_ = 0;
    applyTarget(currentTarget());
    clearTarget(clear);
}

void Renderer::endFrame() {
    // This flush adds the last draw calls and quads to current_, so it comes before the copy.
    flush();
    last_ = current_;
}

// The box around these points.
template <class Point, size_t N>
static void box(const Point (&points)[N], float& x0, float& y0, float& x1, float& y1) {
    x0 = x1 = points[0].x;
    y0 = y1 = points[0].y;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
}

// Lets a caller skip a whole group of quads with one test; true means all of them were counted as
// culled. The test uses the box around the corners, so a turned region may be kept though it shows
// nothing. Without a scene size nothing is culled.
bool Renderer::cullRegion(const Vec2 (&corners)[4], int quads) {
    const Target& t = currentTarget();
    if (t.sw <= 0 || t.sh <= 0) return false;
    float x0, y0, x1, y1;
    box(corners, x0, y0, x1, y1);
    // A region that only touches the edge is outside: x1 == 0 is culled.
    if (x1 > 0 && y1 > 0 && x0 < t.sw && y0 < t.sh) return false;
    current_.culled += quads;
    return true;
}

void Renderer::drawQuad(const Texture* texture, const Quad& quad, Blend blend) {
    const Target& t = currentTarget();
    float x0, y0, x1, y1;
    box(quad.v, x0, y0, x1, y1);
    if (t.sw > 0 && t.sh > 0) {
        if (x1 <= 0 || y1 <= 0 || x0 >= t.sw || y0 >= t.sh) {
            current_.culled += 1;
            return;
        }
        // The quad's area (a parallelogram), less the share of its box that
        // lies outside the target.
        const float ex = quad.v[1].x - quad.v[0].x, ey = quad.v[1].y - quad.v[0].y;
        const float fx = quad.v[2].x - quad.v[0].x, fy = quad.v[2].y - quad.v[0].y;
        const float area = (x1 - x0) * (y1 - y0);
        if (area > 0) {
            const float inside = (std::min(x1, t.sw) - std::max(x0, 0.0f)) * (std::min(y1, t.sh) - std::max(y0, 0.0f));
            // A 100x100 quad reaching 50 points past the left edge has area 10000 and share 0.5,
            // so 5000 goes into the fill. For a turned quad the share of the box is an estimate.
            current_.fill += double(std::fabs(ex * fy - ey * fx) * (inside / area) * fillScale_);
        }
    }
    // Keeps a flush within the index buffer. It comes before the batch is chosen, because flush
    // empties batches_ and pending_.
    if (pending_ >= size_t(kMaxQuadsPerBatch)) flush();
    const unsigned name = texture ? texture->glName() : white_;
    // An opaque quad may as well be blended: it joins a blended batch of its
    // texture rather than cost a draw call of its own.
    if (blend == Blend::Opaque && !batches_.empty() && batches_.back().texture == name &&
        batches_.back().blend == Blend::Premultiplied)
        blend = Blend::Premultiplied;
    // Only the last batch can take the quad: joining an earlier one would draw it beneath quads
    // queued before it.
    if (batches_.empty() || batches_.back().texture != name || batches_.back().blend != blend)
        batches_.push_back(Batch{name, blend, int(pending_), 0});
    batches_.back().count += 1;

    std::vector<Quad>& kept = keptForPending().quads;
    const size_t i = pending_++;
    if (i < kept.size()) {
        // The same bytes at the same place are already in the vertex buffer, so nothing is marked
        // for upload. A difference without meaning, such as 0.0 against -0.0, costs only an extra
        // upload.
        if (std::memcmp(&kept[i], &quad, sizeof(Quad)) == 0) return;
        kept[i] = quad;
    } else {
        kept.push_back(quad);
    }
    // Changed quads closer than this are sent in one upload with the unchanged
    // ones between them: a call costs more than copying that many quads.
    constexpr size_t kUploadGap = 16;
    // After a stretch ending at 10, a change at 25 is 15 away and extends it to 26, while one at
    // 26 starts its own. Places only grow within a flush, so the subtraction cannot wrap.
    if (!changed_.empty() && i - changed_.back().end < kUploadGap)
        changed_.back().end = i + 1;
    else
        changed_.push_back(Stretch{i, i + 1});
}

void Renderer::setBlend(Blend blend) {
    // Skips GL calls for the state set last. Clearing blendKnown_ makes the next call send it in
    // full.
    if (blendKnown_ && blend == blendSet_) return;
    if (blend == Blend::Opaque) {
        glDisable(GL_BLEND);
    } else {
        // Between Additive and Premultiplied, blending is already on and only the function
        // changes.
        if (!blendKnown_ || blendSet_ == Blend::Opaque) glEnable(GL_BLEND);
        if (blend == Blend::Additive)
            glBlendFunc(GL_ONE, GL_ONE);
        else
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    blendSet_ = blend;
    blendKnown_ = true;
}

void Renderer::upload(Kept& kept) {
    const size_t n = pending_;
    if (!kept.vbo) glGenBuffers(1, &kept.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, kept.vbo);
    if (n > kept.capacity) {
        // Room to grow, so a scene that gains a few quads keeps its buffer.
        kept.capacity = std::max<size_t>({n + n / 4, 64, kept.capacity * 2});
        // Growing from 64 places for 100 quads takes the largest of 125, 64 and 128, so 128. The
        // cap still leaves room for n, as drawQuad flushes at that count.
        kept.capacity = std::min<size_t>(kept.capacity, kMaxQuadsPerBatch);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(Quad) * kept.capacity), nullptr, GL_DYNAMIC_DRAW);
        // The new store has no contents yet, so every quad is sent, the unchanged ones too.
        changed_.assign(1, Stretch{0, n});
    }
    for (const Stretch& c : changed_) {
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(sizeof(Quad) * c.first), GLsizeiptr(sizeof(Quad) * (c.end - c.first)),
                        &kept.quads[c.first]);
        current_.uploaded += int(c.end - c.first);
    }
}

void Renderer::flush() {
    if (pending_ == 0) return;
    Kept& kept = keptForPending();
    if (program_) {
        glUseProgram(program_);
        glUniform4f(uProj_, proj_[0], proj_[1], proj_[2], proj_[3]);
        ++flushInFrame_;
        upload(kept);
        glEnableVertexAttribArray(kAttrPos);
        glEnableVertexAttribArray(kAttrUV);
        glEnableVertexAttribArray(kAttrColor);
        // With a buffer bound, these pointers are byte offsets into it. upload has just bound the
        // right one and must come first.
        glVertexAttribPointer(kAttrPos, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, x)));
        glVertexAttribPointer(kAttrUV, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
        glVertexAttribPointer(kAttrColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, r)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glActiveTexture(GL_TEXTURE0);
        // Textures are bound elsewhere too (uploads), so the first is always bound.
        unsigned bound = 0;
        bool first = true;
        for (const Batch& b : batches_) {
            if (first || b.texture != bound) glBindTexture(GL_TEXTURE_2D, b.texture);
            bound = b.texture;
            first = false;
            setBlend(b.blend);
            // Six two-byte indices per quad: a batch that begins at quad 10 begins at byte 120.
            glDrawElements(GL_TRIANGLES, GLsizei(b.count * 6), GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(size_t(b.first) * 6 * sizeof(GLushort)));
        }
    }
    current_.drawCalls += int(batches_.size());
    current_.quads += int(pending_);
    // Only this flush's quads are compared next time: one that comes back
    // past them is sent again.
    kept.quads.resize(pending_);
    // Nothing reached a buffer, so these quads must not pass for uploaded ones once a program
    // exists.
    if (!program_) kept.quads.clear();
    forgetPending();
}

void Renderer::pushTarget(unsigned framebuffer, int pixelWidth, int pixelHeight, float sceneWidth,
                          float sceneHeight) {
    flush();
    stack_.push_back(Target{framebuffer, 0, 0, pixelWidth, pixelHeight, sceneWidth, sceneHeight});
    applyTarget(stack_.back());
}

void Renderer::popTarget() {
    flush();
    // An extra pop is harmless to the stack: the base target is simply applied again.
    if (!stack_.empty()) stack_.pop_back();
    applyTarget(currentTarget());
}

void Renderer::clearTarget(Color4F c) {
    // Quads queued earlier are drawn before the clear, not on top of it.
    flush();
    if (!program_) return;
    glClearColor(c.r, c.g, c.b, c.a);
    // glClear ignores the viewport, and initGL turned the scissor test off, so the whole
    // framebuffer is cleared.
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace eng
