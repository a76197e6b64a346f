#pragma once
// Decoded pixels in memory: RGBA8, rows top to bottom, not premultiplied.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Pixels.h"
#include "engine/render/ImageLimits.h"

namespace eng {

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

}  // namespace eng
