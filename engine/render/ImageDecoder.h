#pragma once
// The platform's picture decoders, under Image::load. Reading the file,
// telling PNG from JPEG and the error texts are the engine's own; a decoder
// only turns one format's bytes into pixels. Each build links one.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/ImageLimits.h"

namespace eng {

enum class ImageFormat { Png, Jpeg };

// A whole file's bytes to 8-bit RGBA, rows top to bottom, straight alpha
// (what an Image holds, in plain values). The size the header claims is
// checked with imageSizeOk before any pixel memory is taken, and a file that
// ends early is broken ("file is truncated"), not half a picture. False with
// the reason in `error`.
bool decodeImage(ImageFormat format, const std::vector<uint8_t>& bytes, int& width, int& height,
                 std::vector<uint8_t>& rgba, std::string& error);

}  // namespace eng
