// Pixel access and alpha conversion: the part of Image that needs no codec.
#include <cstring>

#include "engine/render/Image.h"

namespace eng {

uint32_t Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = rgba.data() + (size_t(y) * width + x) * 4;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

Image Image::fromGLPixels(int width, int height, const uint8_t* bottomUp) {
    Image img;
    if (width <= 0 || height <= 0 || !bottomUp) return img;
    img.width = width;
    img.height = height;
    size_t stride = size_t(width) * 4;
    img.rgba.resize(stride * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(img.rgba.data() + size_t(y) * stride, bottomUp + size_t(height - 1 - y) * stride, stride);
    unpremultiplyAlpha(img.rgba);
    return img;
}

// c x a / 255 rounded to the nearest, exactly, with shifts in place of the
// division: every picture passes through here when it loads.
static inline uint8_t scaleByAlpha(unsigned c, unsigned a) {
    unsigned t = c * a + 128;
    return uint8_t((t + (t >> 8)) >> 8);
}

std::vector<uint8_t> premultiplyAlpha(const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out = rgba;
    premultiplyAlphaInPlace(out);
    return out;
}

void premultiplyAlphaInPlace(std::vector<uint8_t>& rgba) {
    // Most pixels of a picture are either opaque, and stay as they are, or
    // wholly transparent.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        if (a == 0) {
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
            continue;
        }
        rgba[i + 0] = scaleByAlpha(rgba[i + 0], a);
        rgba[i + 1] = scaleByAlpha(rgba[i + 1], a);
        rgba[i + 2] = scaleByAlpha(rgba[i + 2], a);
    }
}

void unpremultiplyAlpha(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        if (a == 0) {
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            unsigned c = (rgba[i + k] * 255u + a / 2) / a;
            rgba[i + k] = uint8_t(c > 255 ? 255 : c);
        }
    }
}

}  // namespace eng
