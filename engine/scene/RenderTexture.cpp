/*
 * Draws nodes into a texture through a framebuffer and keeps a copy of the pixels in memory.
 * begin() and end() bracket the drawing; end() only marks the copy stale, and keepContents() reads
 * the pixels back when a save, a read or keepAllContents() asks for them. After a context loss,
 * rebuild() uploads the copy into a new framebuffer. The generation stored with the framebuffer
 * name tells whether that name still belongs to the current context.
 */
#include "engine/scene/RenderTexture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/store/FileWriter.h"
#include "engine/store/PngFile.h"

namespace eng {

namespace {
// Raw pointers that own nothing: the constructor adds the canvas and the destructor removes it, so
// keepAllContents() and rebuildAll() meet only live ones.
std::vector<RenderTexture*>& liveRenderTextures() {
    static std::vector<RenderTexture*> live;
    return live;
}
}  // namespace

Ptr<RenderTexture> RenderTexture::create(int width, int height) { return make<RenderTexture>(width, height); }

// Sizes below 1 are raised to 1, so a 0 by 50 canvas becomes 1 by 50.
RenderTexture::RenderTexture(int width, int height) : w_(std::max(width, 1)), h_(std::max(height, 1)) {
    setContentSize(Size(float(w_), float(h_)));
    setAnchorPoint(Vec2(0.5f, 0.5f));

    texture_ = Ptr<Texture>(new Texture());
    texture_->setWhole(w_, h_);
    createFramebuffer();

    // The texture must have its size by now, because the sprite copies it when it takes the
    // texture. The sprite is held as a member and not added as a child, so visit() has to draw it
    // itself. Its anchor is its centre, hence the position: (100, 50) on a 200 by 100 canvas.
    sprite_ = Sprite::createWithTexture(texture_);
    sprite_->setFlipY(true);  // GL keeps the bottom row first
    sprite_->setPosition(float(w_) / 2, float(h_) / 2);
    liveRenderTextures().push_back(this);
}

RenderTexture::~RenderTexture() {
    auto& live = liveRenderTextures();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    releaseFramebuffer();
}

void RenderTexture::releaseFramebuffer() {
    // A name from an earlier context is just forgotten, since deleting it could hit a framebuffer
    // of the new context with the same number.
    if (fbo_ && fboGeneration_ == Renderer::get().glGeneration()) {
        GLuint name = fbo_;
        glDeleteFramebuffers(1, &name);
    }
    fbo_ = 0;
}

void RenderTexture::createFramebuffer() {
    releaseFramebuffer();
    // A canvas never drawn into is cleared by GL rather than sent its zeros.
    texture_->upload(w_, h_, shadow_ ? shadow_->data() : nullptr);
    if (!texture_->glName()) return;  // no context yet
    // The binding is put back afterwards, so that a canvas made in the middle of other drawing
    // does not redirect it.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->glName(), 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE && !shadow_) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        warn("render texture %dx%d: framebuffer incomplete (0x%x); drawing into it does nothing", w_, h_, status);
        glDeleteFramebuffers(1, &fbo);
        return;
    }
    // Set only once the framebuffer is complete; on the early returns above fbo_ stays 0, which
    // framebufferReadable() takes as nothing to read.
    fbo_ = fbo;
    fboGeneration_ = Renderer::get().glGeneration();
}

// A framebuffer of a lost context is only a number: reading it would give
// whatever the new context has under that name.
bool RenderTexture::framebufferReadable() const {
    return fbo_ && fboGeneration_ == Renderer::get().glGeneration() && Renderer::get().hasGL();
}

// unread_ outweighs an existing mirror, because that mirror is older than the last drawing.
bool RenderTexture::hasPixels() const { return !unread_ && (shadow_ || framebufferReadable()); }

void RenderTexture::begin() {
    // A nested begin() must not push a second target, as end() pops just one.
    if (active_) return;
    active_ = true;
    Renderer::get().pushTarget(fbo_, w_, h_, float(w_), float(h_));
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    Renderer::get().clearTarget(Color4F{r, g, b, a});
}

void RenderTexture::end() {
    if (!active_) return;
    Renderer& r = Renderer::get();
    r.flush();
    // The drawing is read back when it is needed, not now.
    unread_ = !framebufferReadable();
    // Exactly one of the two flags is set after end(): either the drawing waits to be mirrored or
    // it could not be read at all.
    shadowStale_ = !unread_;
    r.popTarget();
    active_ = false;
#ifdef __EMSCRIPTEN__
    keepContents();
#endif
}

// Does nothing when the mirror is current, between begin() and end(), or without a readable
// framebuffer; the old mirror then stays as it was.
void RenderTexture::keepContents() const {
    Renderer& r = Renderer::get();
    if (!shadowStale_ || active_ || !framebufferReadable()) return;
    r.flush();  // drawing that waits may be bound for this canvas's framebuffer
    // A mirror shared with a background save is replaced, since reading into it would change the
    // pixels being written. Four bytes a pixel: 100 by 50 takes 20000. The cast makes the product
    // size_t rather than int.
    if (!shadow_ || shadow_.use_count() > 1) shadow_ = std::make_shared<std::vector<uint8_t>>(size_t(w_) * h_ * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, shadow_->data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    shadowStale_ = false;
}

void RenderTexture::keepAllContents() {
    for (RenderTexture* rt : liveRenderTextures()) rt->keepContents();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    if (active_) {
        Renderer::get().clearTarget(Color4F{r, g, b, a});
        return;
    }
    // Outside a begin() and end() pair the clear counts as a drawing of its own, so the mirror
    // goes stale too.
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::drawNode(Node* node) {
    if (!node) return;
    drawNode(node, node->parent() ? node->parent()->nodeToWorld() : Affine::identity());
}

void RenderTexture::drawNode(Node* node, const Affine& parentToCanvas) {
    if (!node) return;
    // Joins a drawing the caller has already begun and leaves it open; otherwise it begins and
    // ends its own. Bracketing several nodes in one pair saves an end() for each.
    bool wasActive = active_;
    if (!wasActive) begin();
    node->visit(Renderer::get(), parentToCanvas);
    if (!wasActive) end();
}

Image RenderTexture::readImage() const {
    keepContents();
    // Without a mirror the image is fully transparent. Between begin() and end() the result is the
    // last mirror, without the drawing in progress.
    if (!shadow_) return Image::fromGLPixels(w_, h_, std::vector<uint8_t>(size_t(w_) * h_ * 4, 0).data());
    return Image::fromGLPixels(w_, h_, shadow_->data());
}

namespace {
constexpr const char* kNoPixels = "there are no pixels to save (the GL context is lost or the canvas has no framebuffer)";
}

bool RenderTexture::saveToFile(const std::string& path) const {
    std::string error;
    if (!hasPixels()) {
        warn("cannot save picture \"%s\": %s", path.c_str(), kNoPixels);
        return false;
    }
    if (!readImage().savePng(path, error)) {
        warn("cannot save picture \"%s\": %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

void RenderTexture::saveToFileInBackground(const std::string& path, PngChannels channels) const {
    // Must come before the pointer is shared below, or the save would get the pixels of an earlier
    // drawing.
    keepContents();
    if (!hasPixels()) {
        FileWriter::get().fail(path, kNoPixels);
        return;
    }
    std::shared_ptr<const std::vector<uint8_t>> pixels = shadow_;
    if (!pixels) pixels = std::make_shared<const std::vector<uint8_t>>(size_t(w_) * h_ * 4, 0);
    writePngFileInBackground(path, {w_, h_, std::move(pixels)}, channels);
}

// Expects the renderer's generation to have moved on already, so that the old framebuffer name is
// dropped and not deleted. The same texture object is filled again, so the sprite needs no change.
void RenderTexture::rebuild() {
    // What was drawn after the last mirror went with the old context.
    shadowStale_ = false;
    createFramebuffer();
}

void RenderTexture::rebuildAll() {
    for (RenderTexture* rt : liveRenderTextures()) rt->rebuild();
}

void RenderTexture::visit(Renderer& r, const Affine& parentToWorld) {
    if (!isVisible()) return;
    Affine world = parentToWorld * nodeToParent();
    // Relies on the children being sorted by z. Those below 0 go behind the canvas picture and the
    // rest in front: with z of -1, 0 and 2, the picture is drawn after the first child.
    const auto& kids = children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) kids[i]->visit(r, world);
    sprite_->visit(r, world);
    for (; i < kids.size(); ++i) kids[i]->visit(r, world);
}

}  // namespace eng
