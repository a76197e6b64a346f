#pragma once
// A GL texture made from a picture file (or from pixels), with premultiplied
// alpha. The texture remembers where it came from so that it can be rebuilt
// after the GL context is lost.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

namespace eng {

class Texture : public Ref, public Counted<Texture> {
public:
    // Uploads the image (premultiplying alpha). `file` is the name it is known by.
    static Ptr<Texture> fromImage(Image image, const std::string& file);
    // The visible stand-in for a picture that is missing or cannot be decoded.
    static Ptr<Texture> placeholder(const std::string& file);
    ~Texture() override;

    unsigned glName() const { return gl_; }
    int pixelsWide() const { return w_; }
    int pixelsHigh() const { return h_; }
    Size contentSize() const { return Size(float(w_), float(h_)); }
    const std::string& file() const { return file_; }
    bool isPlaceholder() const { return placeholder_; }

    // Recreate the GL object on a new context from the kept source.
    void rebuild();

    static constexpr int kPlaceholderSize = 64;

private:
    Texture() = default;
    friend class RenderTexture;
    // Creates (or replaces) the GL texture from premultiplied rows; null data
    // leaves the contents undefined (render targets fill it themselves).
    void upload(const uint8_t* premultipliedRgba);
    void releaseGL();
    unsigned gl_ = 0;
    unsigned glGeneration_ = 0;  // which context gl_ belongs to
    int w_ = 0, h_ = 0;
    std::string file_;
    bool placeholder_ = false;
    Image source_;  // premultiplied, kept for rebuilding
};

}  // namespace eng
