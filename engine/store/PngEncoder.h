#pragma once
// PNG encoding, the platform's own: each build links one encoder. The
// native one is made for speed, for pictures saved while the game runs.
#include <string>
#include <vector>

#include "engine/base/Pixels.h"

namespace eng {

enum class PngChannels {
    Rgb,   // alpha dropped: what the pixels show over black
    Rgba,
};

// The whole file in `out`. False with `error` set for an empty picture or one
// whose size the format cannot hold.
bool encodePng(const PixelRows& pixels, PngChannels channels, std::vector<uint8_t>& out, std::string& error);

}  // namespace eng
