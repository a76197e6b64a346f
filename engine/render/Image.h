#pragma once
// Decoded pixels in memory: RGBA8, rows top to bottom, not premultiplied.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// The most a decoded picture may hold. Pictures become textures, so no side
// may pass the GL's largest texture; the pixel budget keeps a forged header
// from costing more memory than the largest real picture would.
struct ImageLimits {
    int maxSide = 16384;
    long maxPixels = 4096L * 4096;
};
void setImageLimits(const ImageLimits& limits);  // the renderer sets the GL's side
const ImageLimits& imageLimits();

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // PNG or JPEG by content, within imageLimits(). On failure returns false,
    // fills `error` and leaves the image unchanged.
    bool load(const std::string& path, std::string& error);
    bool savePng(const std::string& path, std::string& error) const;
    uint32_t pixel(int x, int y) const;  // 0xRRGGBBAA, (0,0) top-left

    // Pixels as GL reads them back (rows bottom to top, premultiplied) turned
    // into an upright, straight-alpha image.
    static Image fromGLPixels(int width, int height, const uint8_t* bottomUpPremultiplied);
};

// Straight alpha to premultiplied and back, rounding to nearest.
std::vector<uint8_t> premultiplyAlpha(const std::vector<uint8_t>& rgba);
void premultiplyAlphaInPlace(std::vector<uint8_t>& rgba);
void unpremultiplyAlpha(std::vector<uint8_t>& rgba);

}  // namespace eng
