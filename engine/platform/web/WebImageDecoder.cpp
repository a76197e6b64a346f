// Picture files to pixels with Debian's header-only stb decoder, for the
// browser build, where libpng and libjpeg are not to be had.
#include "engine/render/ImageDecoder.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>

namespace eng {

namespace {

// stb pads a JPEG that ends early with grey; a whole one ends in its EOI marker.
bool jpegIsWhole(const std::vector<uint8_t>& b) {
    size_t end = b.size();
    while (end > 2 && b[end - 1] == 0) --end;  // trailing padding some writers add
    return end >= 4 && b[end - 2] == 0xff && b[end - 1] == 0xd9;
}

}  // namespace

bool decodeImage(ImageFormat format, const std::vector<uint8_t>& bytes, int& width, int& height,
                 std::vector<uint8_t>& rgba, std::string& error) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels)) {
        error = stbi_failure_reason();
        return false;
    }
    if (!imageSizeOk(w, h, error)) return false;
    if (format == ImageFormat::Jpeg && !jpegIsWhole(bytes)) {
        error = "file is truncated";
        return false;
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        error = stbi_failure_reason();
        return false;
    }
    width = w;
    height = h;
    rgba.assign(pixels, pixels + size_t(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace eng
