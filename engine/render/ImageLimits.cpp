/*
 * Holds the process-wide picture limits and checks a size against them, the sides first and then
 * the pixel total.
 */
#include "engine/render/ImageLimits.h"

namespace eng {

namespace {
ImageLimits g_limits;
}  // namespace

void setImageLimits(const ImageLimits& limits) { g_limits = limits; }
const ImageLimits& imageLimits() { return g_limits; }

bool imageSizeOk(long w, long h, std::string& error) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    if (w <= 0 || h <= 0) {
        error = "unsupported picture size " + size;
        return false;
    }
    if (w > g_limits.maxSide || h > g_limits.maxSide) {
        error = "picture size " + size + " is larger than the largest texture (" +
                std::to_string(g_limits.maxSide) + " pixels a side)";
        return false;
    }
    // The sides are bounded by now, which keeps the product small. By default 16384x1024 is
    // exactly 16777216 pixels and passes; 16384x1025 is refused.
    if (w * h > g_limits.maxPixels) {
        error = "picture size " + size + " is more than the " + std::to_string(g_limits.maxPixels) +
                " pixels a picture may have";
        return false;
    }
    return true;
}

}  // namespace eng
