#pragma once
// A picture the GL can draw, with premultiplied alpha. Three kinds:
//  - loaded from a file: nothing stays in memory but the GL's copy; after a
//    lost context the file is read again;
//  - made from pixels in memory (text, the placeholder): those pixels are
//    kept, since nothing else could give them back;
//  - a region: a picture packed, trimmed to its visible pixels, into an atlas
//    page it shares with others. It keeps the whole picture's size, so a
//    sprite showing it is placed exactly as with the picture's own file.
#include <cstddef>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/DecodeAhead.h"
#include "engine/render/Image.h"

namespace eng {

// The part of a picture that is drawn, in the picture's own points (origin
// bottom-left), and where its pixels lie in the GL texture (u, v from the
// texture's top-left corner). A whole picture covers itself and (0,0)-(1,1).
struct TexturePart {
    Rect rect;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Where a packed picture lies in its page, in pixels from the page's top-left
// corner, and where its trimmed rectangle sat in the whole picture.
struct PackedPicture {
    int x = 0, y = 0, width = 0, height = 0;  // in the page
    int left = 0, top = 0;                    // the trimmed rectangle's corner in the picture
    int fullWidth = 0, fullHeight = 0;        // the whole picture
    bool opaque = false;                      // every pixel of the trimmed rectangle
};

class Texture : public Ref {
public:
    // Decodes and uploads a picture file. `file` is the name it is known by;
    // on failure returns null and says why.
    static Ptr<Texture> fromFile(const std::string& path, const std::string& file, std::string& error);
    // Reads and decodes a picture file, premultiplied and ready for upload:
    // what fromFile() does before it uploads, on any thread.
    static DecodedPicture decodeFile(const std::string& path);
    // Uploads pixels (premultiplying alpha) and keeps them for a lost context.
    static Ptr<Texture> fromImage(const Image& image, const std::string& file);
    // A picture packed into `page`.
    static Ptr<Texture> region(Ptr<Texture> page, const std::string& file, const PackedPicture& packed);
    // The visible stand-in for a picture that is missing or cannot be decoded.
    static Ptr<Texture> placeholder(const std::string& file);
    ~Texture() override;

    // The GL texture the picture's pixels are in (the page's, for a region).
    unsigned glName() const { return page_ ? page_->gl_ : gl_; }
    // The whole picture's size, trimmed margins included.
    int pixelsWide() const { return w_; }
    int pixelsHigh() const { return h_; }
    Size contentSize() const { return Size(float(w_), float(h_)); }
    const std::string& file() const { return file_; }
    bool isPlaceholder() const { return placeholder_; }
    const TexturePart& part() const { return part_; }
    // The drawn part as a share of the whole picture, (0, 0)-(1, 1) when
    // nothing is trimmed: what a sprite or a particle stretches over its box.
    Rect drawnShare() const {
        if (w_ <= 0 || h_ <= 0) return Rect(0, 0, 1, 1);
        const Rect& r = part_.rect;
        return Rect(r.minX() / w_, r.minY() / h_, r.size.width / w_, r.size.height / h_);
    }
    // No pixel of the drawn part lets anything behind it show.
    bool isOpaque() const { return opaque_; }
    const Texture* page() const { return page_.get(); }

    // Recreates the GL object on a new context: from the file, the kept
    // pixels, or (for a region) not at all, since its page does that.
    void rebuild();
    // Every live texture, after a context loss.
    static void rebuildAll();
    // How many textures exist now (the state dump shows it, so a leak shows).
    static long liveCount();

    // GL memory this texture holds (none for a region), and all textures' together.
    size_t residentBytes() const { return gl_ ? size_t(glWidth_) * size_t(glHeight_) * 4 : 0; }
    static size_t totalResidentBytes();

    static constexpr int kPlaceholderSize = 64;

private:
    Texture();
    friend class RenderTexture;
    // The whole texture is the picture, of this size.
    void setWhole(int width, int height);
    // Creates (or replaces) the GL texture from premultiplied rows; null data
    // leaves the contents undefined (render targets fill it themselves).
    void upload(int width, int height, const uint8_t* premultipliedRgba);
    // Takes the image's pixels: premultiplies them in place and uploads.
    void uploadImage(Image& image);
    void uploadPlaceholder();
    void releaseGL();
    unsigned gl_ = 0;
    unsigned glGeneration_ = 0;  // which context gl_ belongs to
    int glWidth_ = 0, glHeight_ = 0;
    int w_ = 0, h_ = 0;
    std::string file_;
    std::string path_;  // the file read again after a context loss; "" when none
    bool placeholder_ = false, opaque_ = false;
    Image kept_;                // pixels with no file behind them
    Ptr<Texture> page_;         // set for a region
    TexturePart part_;
    size_t liveIndex_ = 0;      // in the list of live textures
};

}  // namespace eng
