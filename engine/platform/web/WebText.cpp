// Text drawn by the browser's fonts on a 2D canvas (web.js).
#include "engine/render/TextImage.h"

#include <cstdlib>
#include <cstring>

// The caller owns the returned buffer of width * height * 4 bytes: 10 by 5 pixels make 200 bytes,
// copied into the Image and then released with free.
extern "C" unsigned char* web_text(const char* text, int pixelHeight, int r, int g, int b, int* width, int* height);

namespace eng {

bool renderText(const std::string& text, int pixelHeight, Color3B color, Image& out, std::string& error) {
    int w = 0, h = 0;
    unsigned char* pixels = web_text(text.c_str(), pixelHeight, color.r, color.g, color.b, &w, &h);
    // A null result leaves `out` as it was.
    if (!pixels) {
        error = "the browser gives no 2D canvas";
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    std::free(pixels);
    return true;
}

}  // namespace eng
