// Files to pixels and back with Debian's header-only stb decoders, for the
// browser build, where libpng and libjpeg are not to be had.
#include "engine/render/Image.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace eng {

namespace {

// One set of limits for the whole program, read at each load; changing it does not touch pictures
// already loaded.
ImageLimits g_limits;

// Checked on the header, before any pixel memory is taken.
bool sizeOk(long w, long h, std::string& error) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    if (w <= 0 || h <= 0) error = "unsupported picture size " + size;
    else if (w > g_limits.maxSide || h > g_limits.maxSide)
        error = "picture size " + size + " is larger than the largest texture (" + std::to_string(g_limits.maxSide) +
                " pixels a side)";
    else if (w * h > g_limits.maxPixels)
        error = "picture size " + size + " is more than the " + std::to_string(g_limits.maxPixels) +
                " pixels a picture may have";
    else return true;
    return false;
}

// Appends to `bytes`, which may hold part of the file when a read fails.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = std::string("cannot open file (") + std::strerror(errno) + ")";
        return false;
    }
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before the file is closed.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) error = "cannot read file";
    return !failed;
}

// stb pads a JPEG that ends early with grey; a whole one ends in its EOI marker.
bool jpegIsWhole(const std::vector<uint8_t>& b) {
    size_t end = b.size();
    while (end > 2 && b[end - 1] == 0) --end;  // trailing padding some writers add
    // In a 1000-byte file ending in ff d9 00 00, `end` drops from 1000 to 998 and bytes 996 and
    // 997 are compared with the marker.
    return end >= 4 && b[end - 2] == 0xff && b[end - 1] == 0xd9;
}

// The write callback for stb: `context` is the vector that collects the encoded bytes.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

}  // namespace

void setImageLimits(const ImageLimits& limits) { g_limits = limits; }
const ImageLimits& imageLimits() { return g_limits; }

// Goes from cheap checks to costly ones: signature, header, size, JPEG ending, and only then the
// decoding. The members are set last, so a failed load leaves the image as it was.
bool Image::load(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes, error)) return false;
    if (bytes.empty()) {
        error = "file is empty";
        return false;
    }
    static const uint8_t kPngSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The kind is decided by the leading bytes, not by the file's name. The length test comes
    // first so that memcmp stays inside the data.
    const bool png = bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSig, 8) == 0;
    const bool jpeg = bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
    if (!png && !jpeg) {
        error = "not a PNG or JPEG picture";
        return false;
    }
    const char* kind = png ? "PNG" : "JPEG";
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels)) {
        error = std::string("broken ") + kind + " data: " + stbi_failure_reason();
        return false;
    }
    if (!sizeOk(w, h, error)) return false;
    if (jpeg && !jpegIsWhole(bytes)) {
        error = "broken JPEG data: file is truncated";
        return false;
    }
    // The last argument asks for four bytes a pixel whatever the file holds, while `channels`
    // reports the file's own count. A grey 100x50 JPEG still gives 20000 bytes.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("broken ") + kind + " data: " + stbi_failure_reason();
        return false;
    }
    width = w;
    height = h;
    rgba.assign(pixels, pixels + size_t(w) * h * 4);
    // The buffer belongs to stb and must go back through its own function, hence the copy above.
    stbi_image_free(pixels);
    return true;
}

bool Image::savePng(const std::string& path, std::string& error) const {
    // The buffer must match the size exactly, since stb reads height rows of width * 4 bytes from
    // it: 3x2 needs 24.
    if (empty() || rgba.size() != size_t(width) * height * 4) {
        error = "no pixels to save";
        return false;
    }
    std::vector<uint8_t> png;
    // Encoded in memory first, so a failure here creates no file and leaves an existing one alone.
    if (!stbi_write_png_to_func(appendBytes, &png, width, height, 4, rgba.data(), width * 4)) {
        error = "cannot encode the picture";
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = std::string("cannot create file (") + std::strerror(errno) + ")";
        return false;
    }
    // Flushing here brings out errors that buffering would otherwise hide until the close.
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size() && std::fflush(f) == 0;
    // Saved before fclose, which may change errno. The close's own error is taken only when
    // writing had succeeded.
    int err = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        std::remove(path.c_str());  // no half-written picture left behind
        error = std::string("write failed (") + std::strerror(err) + ")";
    }
    return ok;
}

}  // namespace eng
