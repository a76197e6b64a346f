#pragma once
// Pixels as plain memory, 8-bit RGBA, for every layer: what a canvas hands to
// the store to save, what the picture codecs read and write.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

// Rows in memory, read from the top row of the picture down. A buffer kept
// bottom-up (as GL reads pixels back) is read upright by pointing `top` at
// its last row and giving a negative stride.
struct PixelRows {
    int width = 0, height = 0;
    const uint8_t* top = nullptr;
    std::ptrdiff_t stride = 0;  // bytes from one row to the next one down
};

// A canvas's pixels as GL reads them back: rows bottom to top, premultiplied
// alpha. Shared rather than copied, so that a save on another thread holds
// them while the canvas draws on into a buffer of its own.
struct PixelSnapshot {
    int width = 0, height = 0;
    std::shared_ptr<const std::vector<uint8_t>> bottomUp;

    // Upright, as they are (premultiplied): what they show over black.
    PixelRows upright() const;
};

// Bottom-up premultiplied pixels turned upright, with straight alpha.
std::vector<uint8_t> uprightStraightAlpha(int width, int height, const uint8_t* bottomUpPremultiplied);

// Straight alpha to premultiplied and back, rounding to nearest.
std::vector<uint8_t> premultiplyAlpha(const std::vector<uint8_t>& rgba);
void premultiplyAlphaInPlace(std::vector<uint8_t>& rgba);
void unpremultiplyAlpha(std::vector<uint8_t>& rgba);

}  // namespace eng
