// PNG encoding for the browser build with Debian's header-only stb writer,
// where libdeflate is not to be had. Slower than the native encoder; the
// page writes its files at once anyway.
#include "engine/store/PngEncoder.h"

#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace eng {

namespace {
void appendTo(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool encodePng(const PixelRows& px, PngChannels channels, std::vector<uint8_t>& out, std::string& error) {
    if (px.width <= 0 || px.height <= 0 || !px.top) {
        error = "no pixels to save";
        return false;
    }
    const int n = channels == PngChannels::Rgb ? 3 : 4;
    std::vector<uint8_t> packed(size_t(px.width) * px.height * n);
    uint8_t* dst = packed.data();
    for (int y = 0; y < px.height; ++y) {
        const uint8_t* src = px.top + std::ptrdiff_t(y) * px.stride;
        for (int x = 0; x < px.width; ++x, src += 4, dst += n) std::memcpy(dst, src, size_t(n));
    }
    out.clear();
    if (!stbi_write_png_to_func(appendTo, &out, px.width, px.height, n, packed.data(), px.width * n)) {
        error = "cannot encode the picture";
        return false;
    }
    return true;
}

}  // namespace eng
