#pragma once
// Pictures saved as PNG files, written whole or not at all: a failed save
// leaves any earlier file as it was.
#include <string>

#include "engine/base/Pixels.h"
#include "engine/store/PngEncoder.h"

namespace eng {

// At once, on the caller's thread. False with `error` saying why.
bool writePngFile(const std::string& path, const PixelRows& pixels, PngChannels channels, std::string& error);

// Leaves encoding and writing to the background file writer, so the frame
// that saves waits for neither; the writer's record, log line and settled
// notification tell how it went. Rgba keeps the canvas's alpha (straightened
// on the writer's thread); Rgb is the canvas over black.
void writePngFileInBackground(const std::string& path, PixelSnapshot pixels, PngChannels channels);

}  // namespace eng
