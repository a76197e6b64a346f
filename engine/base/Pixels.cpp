#include "engine/base/Pixels.h"

#include <cstring>

namespace eng {

PixelRows PixelSnapshot::upright() const {
    if (!bottomUp || width <= 0 || height <= 0) return {};
    const std::ptrdiff_t stride = std::ptrdiff_t(width) * 4;
    return {width, height, bottomUp->data() + stride * (height - 1), -stride};
}

std::vector<uint8_t> uprightStraightAlpha(int width, int height, const uint8_t* bottomUp) {
    std::vector<uint8_t> rgba;
    if (width <= 0 || height <= 0 || !bottomUp) return rgba;
    const size_t stride = size_t(width) * 4;
    rgba.resize(stride * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + size_t(y) * stride, bottomUp + size_t(height - 1 - y) * stride, stride);
    unpremultiplyAlpha(rgba);
    return rgba;
}

namespace {

// c x a / 255 rounded to the nearest, exactly, with shifts in place of the
// division: every picture passes through here when it loads.
inline uint8_t scaleByAlpha(unsigned c, unsigned a) {
    unsigned t = c * a + 128;
    return uint8_t((t + (t >> 8)) >> 8);
}

// Runs `scale` over the colour of every pixel that is neither opaque (which
// stays as it is) nor wholly transparent (which becomes zero): most pixels of
// a picture are one of those two.
template <class Scale>
inline void eachTranslucent(std::vector<uint8_t>& rgba, Scale scale) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        if (a == 0) {
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
            continue;
        }
        rgba[i + 0] = scale(rgba[i + 0], a);
        rgba[i + 1] = scale(rgba[i + 1], a);
        rgba[i + 2] = scale(rgba[i + 2], a);
    }
}

}  // namespace

std::vector<uint8_t> premultiplyAlpha(const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out = rgba;
    premultiplyAlphaInPlace(out);
    return out;
}

void premultiplyAlphaInPlace(std::vector<uint8_t>& rgba) {
    eachTranslucent(rgba, [](unsigned c, unsigned a) { return scaleByAlpha(c, a); });
}

void unpremultiplyAlpha(std::vector<uint8_t>& rgba) {
    eachTranslucent(rgba, [](unsigned c, unsigned a) {
        unsigned straight = (c * 255u + a / 2) / a;
        return uint8_t(straight > 255 ? 255 : straight);
    });
}

}  // namespace eng
