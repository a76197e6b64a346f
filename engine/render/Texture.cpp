/*
 * Puts pictures into GL textures with premultiplied alpha and recreates them after a lost context.
 * The factories set size, drawn part and pixel source; rebuild() later picks that source again,
 * and whatever owns pixels ends in upload(). A region owns none and draws through its page. Every
 * object enters a shared live list, which rebuildAll() walks, and upload() and releaseGL() keep a
 * shared byte total in step.
 */
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GlGeneration.h"

namespace eng {

namespace {

// Every texture that exists, for the rebuild after a lost context. It lives
// as long as the process: cached textures go with statics at exit.
std::vector<Texture*>& liveTextures() {
    static auto* live = new std::vector<Texture*>;
    return *live;
}

size_t g_residentBytes = 0;

// Magenta and white squares inside a dark frame: impossible to mistake for
// real artwork, and visible on light and dark backgrounds alike.
Image placeholderImage() {
    constexpr int n = Texture::kPlaceholderSize, cell = 8, border = 2;
    Image img;
    img.width = img.height = n;
    img.rgba.resize(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &img.rgba[(size_t(y) * n + x) * 4];
            bool edge = x < border || y < border || x >= n - border || y >= n - border;
            // At x 10, y 3 the cells are 1 and 0, an odd sum, so white; at x 10, y 12 they are 1
            // and 1, so magenta.
            bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            if (edge) {
                p[0] = p[1] = p[2] = 0x20;
            } else if (magenta) {
                p[0] = 0xff, p[1] = 0x00, p[2] = 0xff;
            } else {
                p[0] = p[1] = p[2] = 0xff;
            }
            p[3] = 0xff;
        }
    }
    return img;
}

// Looks at alpha bytes only, every fourth from index 3. An image without pixels counts as not
// opaque.
bool everyPixelOpaque(const Image& img) {
    for (size_t i = 3; i < img.rgba.size(); i += 4)
        if (img.rgba[i] != 0xff) return false;
    return !img.empty();
}

}  // namespace

Texture::Texture() {
    auto& live = liveTextures();
    liveIndex_ = live.size();
    live.push_back(this);
}

Texture::~Texture() {
    releaseGL();
    auto& live = liveTextures();
    // Removal without shifting: the last entry takes the freed slot and learns its new index. With
    // A, B, C and A going, C moves to slot 0. If this texture is itself last, both writes change
    // nothing.
    live[liveIndex_] = live.back();
    live[liveIndex_]->liveIndex_ = liveIndex_;
    live.pop_back();
}

DecodedPicture Texture::decodeFile(const std::string& path) {
    DecodedPicture d;
    d.ok = d.image.load(path, d.error);
    if (!d.ok) return d;
    d.opaque = everyPixelOpaque(d.image);
    premultiplyAlphaInPlace(d.image.rgba);
    return d;
}

Ptr<Texture> Texture::fromFile(const std::string& path, const std::string& file, std::string& error) {
    DecodedPicture d;
    // When nothing decoded ahead can be taken, the file is decoded here, on the calling thread.
    // Either way the pixels arrive premultiplied, so they go straight to upload().
    if (!DecodeAhead::get().take(path, d)) d = decodeFile(path);
    if (!d.ok) {
        error = d.error;
        return nullptr;
    }
    Ptr<Texture> t(new Texture());
    t->file_ = file;
    t->path_ = path;
    t->setWhole(d.image.width, d.image.height);
    t->opaque_ = d.opaque;
    t->upload(d.image.width, d.image.height, d.image.rgba.data());
    return t;
}

Ptr<Texture> Texture::fromImage(const Image& image, const std::string& file) {
    Ptr<Texture> t(new Texture());
    t->file_ = file;
    t->setWhole(image.width, image.height);
    t->opaque_ = everyPixelOpaque(image);
    // Kept with straight alpha; rebuild() premultiplies a copy for each upload.
    t->kept_ = image;
    t->rebuild();
    return t;
}

// The rectangle is flipped to bottom-up: in a picture 100 high, a part 60 high that starts 10 from
// the top gets y 30.
Ptr<Texture> Texture::region(Ptr<Texture> page, const std::string& file, const PackedPicture& p) {
    Ptr<Texture> t(new Texture());
    t->file_ = file;
    t->w_ = p.fullWidth;
    t->h_ = p.fullHeight;
    t->opaque_ = p.opaque;
    const float pw = float(page->w_ > 0 ? page->w_ : 1), ph = float(page->h_ > 0 ? page->h_ : 1);
    // Image rows run top down; the picture's own space runs bottom up.
    t->part_.rect = Rect(float(p.left), float(p.fullHeight - p.top - p.height), float(p.width), float(p.height));
    // In a page 256 wide, x 64 and width 32 give u from 0.25 to 0.375.
    t->part_.u0 = float(p.x) / pw;
    t->part_.v0 = float(p.y) / ph;
    t->part_.u1 = float(p.x + p.width) / pw;
    t->part_.v1 = float(p.y + p.height) / ph;
    // Moved last, since the page's size is read above. The reference keeps the page alive as long
    // as the region.
    t->page_ = std::move(page);
    return t;
}

Ptr<Texture> Texture::placeholder(const std::string& file) {
    Ptr<Texture> t(new Texture());
    t->file_ = file;
    t->setWhole(kPlaceholderSize, kPlaceholderSize);
    t->placeholder_ = true;
    t->opaque_ = true;
    t->rebuild();
    return t;
}

void Texture::setWhole(int width, int height) {
    w_ = width;
    h_ = height;
    part_ = TexturePart{Rect(0, 0, float(width), float(height))};
}

// The bytes are subtracted while gl_ is still set, because residentBytes() is 0 without it. The
// name is deleted only in the context that made it: in a newer one the same number may belong to
// another texture.
void Texture::releaseGL() {
    if (gl_) {
        g_residentBytes -= residentBytes();
        if (glGeneration_ == gl::generation()) {
            GLuint name = gl_;
            glDeleteTextures(1, &name);
        }
    }
    gl_ = 0;
}

void Texture::rebuild() {
    if (page_) return;
    if (placeholder_) return uploadPlaceholder();
    if (!path_.empty()) {
        Image image;
        std::string error;
        if (!image.load(path_, error)) {
            warn("cannot load picture \"%s\" again: %s; showing a placeholder", file_.c_str(), error.c_str());
        } else if (image.width != w_ || image.height != h_) {
            // The size must not change: sprites rely on it, and regions worked out their u, v from
            // the page's old size.
            warn("picture \"%s\" is no longer %dx%d; showing a placeholder", file_.c_str(), w_, h_);
        } else {
            return uploadImage(image);
        }
        // Sprites that show it keep its size; the stand-in is stretched over it.
        placeholder_ = true;
        // With the path gone and the flag set, later rebuilds go straight to the placeholder.
        path_.clear();
        return uploadPlaceholder();
    }
    if (kept_.empty()) return;  // a canvas: its render texture fills it again
    // A copy, because premultiplying kept_ itself would darken it again at every rebuild.
    std::vector<uint8_t> pm = premultiplyAlpha(kept_.rgba);
    upload(w_, h_, pm.data());
}

void Texture::rebuildAll() {
    // Order does not matter, as a region asks its page for the GL name when drawn.
    for (Texture* t : std::vector<Texture*>(liveTextures())) t->rebuild();
}

long Texture::liveCount() { return long(liveTextures().size()); }

size_t Texture::totalResidentBytes() { return g_residentBytes; }

void Texture::uploadImage(Image& image) {
    premultiplyAlphaInPlace(image.rgba);
    upload(image.width, image.height, image.rgba.data());
}

void Texture::uploadPlaceholder() {
    Image img = placeholderImage();
    uploadImage(img);
}

void Texture::upload(int width, int height, const uint8_t* premultipliedRgba) {
    // The old texture goes first, while glWidth_ and glHeight_ still describe it; otherwise the
    // byte total would drift.
    releaseGL();
    if (width <= 0 || height <= 0) return;
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) return;  // no current context
    // This replaces the active unit's binding and does not restore it.
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL ES 2 samples non-power-of-two textures only without mipmaps and
    // with clamping, so every texture is set up that way.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultipliedRgba);
    gl_ = name;
    glWidth_ = width;
    glHeight_ = height;
    glGeneration_ = gl::generation();
    // Counted only after the name and sizes are set, since residentBytes() reads them: 64x64 adds
    // 16384.
    g_residentBytes += residentBytes();
}

}  // namespace eng
