#pragma once
// The platform's picture decoders, under Image::load. Reading the file,
// telling PNG from JPEG and the error texts are the engine's own; a decoder
// only turns one format's bytes into pixels. Each build links one.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace eng {

enum class ImageFormat { Png, Jpeg };

// A whole file's bytes to 8-bit RGBA in `out`. The size the header claims is
// checked with imageSizeOk before any pixel memory is taken, and a file that
// ends early is broken ("file is truncated"), not half a picture. False with
// the reason in `error`.
bool decodeImage(ImageFormat format, const std::vector<uint8_t>& bytes, Image& out, std::string& error);

}  // namespace eng
