#pragma once
// PNG encoding made for speed, for pictures saved while the game runs: every
// row is filtered with "up" (the difference to the row above, which suits
// drawn pictures) and the whole picture is compressed in one call at the
// fastest level of libdeflate. Pictures come out a little larger than a slow
// encoder's, in a fraction of the time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// 8-bit RGBA rows in memory, read from the top row of the picture down.
// A buffer kept bottom-up (as GL reads pixels back) is read upright by
// pointing `top` at its last row and giving a negative stride.
struct PixelRows {
    int width = 0, height = 0;
    const uint8_t* top = nullptr;
    std::ptrdiff_t stride = 0;  // bytes from one row to the next one down
};

enum class PngChannels {
    Rgb,   // alpha dropped: what the pixels show over black
    Rgba,
};

// The whole file in `out`. False with `error` set for an empty picture or one
// whose size the format cannot hold.
bool encodePng(const PixelRows& pixels, PngChannels channels, std::vector<uint8_t>& out, std::string& error);

}  // namespace eng
