#pragma once
// The most a decoded picture may hold. Pictures become textures, so no side
// may pass the GL's largest texture; the pixel budget keeps a forged header
// from costing more memory than the largest real picture would.
#include <string>

namespace eng {

struct ImageLimits {
    int maxSide = 16384;
    long maxPixels = 4096L * 4096;
};
void setImageLimits(const ImageLimits& limits);  // the renderer sets the GL's side
const ImageLimits& imageLimits();

// A size within the limits, checked on a picture's header before any pixel
// memory is taken; false with the reason.
bool imageSizeOk(long width, long height, std::string& error);

}  // namespace eng
