#include "engine/render/Texture.h"

#include <GLES2/gl2.h>

#include "engine/render/Renderer.h"

namespace eng {

// The pixels are taken over, not copied, and premultiplied where they lie:
// a picture costs its own size once, with no copies to come and go.
Ptr<Texture> Texture::fromImage(Image image, const std::string& file) {
    Ptr<Texture> t(new Texture());
    t->file_ = file;
    t->w_ = image.width;
    t->h_ = image.height;
    premultiplyAlpha(image.rgba);
    t->source_ = std::move(image);
    t->rebuild();
    return t;
}

Ptr<Texture> Texture::placeholder(const std::string& file) {
    // Magenta and white squares inside a dark frame: impossible to mistake
    // for real artwork, and visible on light and dark backgrounds alike.
    constexpr int n = kPlaceholderSize, cell = 8, border = 2;
    Image img;
    img.width = img.height = n;
    img.rgba.resize(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &img.rgba[(size_t(y) * n + x) * 4];
            bool edge = x < border || y < border || x >= n - border || y >= n - border;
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
    Ptr<Texture> t = fromImage(std::move(img), file);
    t->placeholder_ = true;
    return t;
}

Texture::~Texture() { releaseGL(); }

void Texture::releaseGL() {
    if (gl_ && glGeneration_ == Renderer::get().glGeneration()) {
        GLuint name = gl_;
        glDeleteTextures(1, &name);
    }
    gl_ = 0;
}

void Texture::rebuild() {
    if (source_.empty()) {
        upload(nullptr);
        return;
    }
    upload(source_.rgba.data());
}

void Texture::upload(const uint8_t* premultipliedRgba) {
    releaseGL();
    if (w_ <= 0 || h_ <= 0) return;
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) return;  // no current context
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL ES 2 samples non-power-of-two textures only without mipmaps and
    // with clamping, so every texture is set up that way.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w_, h_, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultipliedRgba);
    gl_ = name;
    glGeneration_ = Renderer::get().glGeneration();
}

}  // namespace eng
