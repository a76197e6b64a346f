// PNG encoding made for speed: every row is filtered with "up" (the
// difference to the row above, which suits drawn pictures) and the whole
// picture is compressed in one call at the fastest level of libdeflate.
// Pictures come out a little larger than a slow encoder's, in a fraction of
// the time.
#include "engine/store/PngEncoder.h"

#include <libdeflate.h>

#include <cstring>
#include <memory>

namespace eng {

namespace {

constexpr int kFilterUp = 2;
constexpr int kLevel = 1;  // libdeflate's fastest
constexpr uint8_t kColourRgb = 2, kColourRgba = 6;
constexpr uint32_t kMaxSide = 0x7fffffff;

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t b[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    out.insert(out.end(), b, b + 4);
}

// A chunk is its length, its type and data, and the CRC of type and data.
void putChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    putU32(out, uint32_t(size));
    size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    putU32(out, libdeflate_crc32(0, out.data() + typeAt, size + 4));
}

// Each row becomes its filter byte and the bytes of its pixels less those of
// the pixels above (the row above the first is all zeros).
void filterUp(const PixelRows& px, int channels, std::vector<uint8_t>& rows) {
    const size_t rowBytes = size_t(px.width) * channels + 1;
    rows.resize(rowBytes * size_t(px.height));
    static const uint8_t kZeros[4] = {0, 0, 0, 0};
    for (int y = 0; y < px.height; ++y) {
        const uint8_t* src = px.top + std::ptrdiff_t(y) * px.stride;
        const uint8_t* above = y > 0 ? src - px.stride : nullptr;
        uint8_t* dst = rows.data() + rowBytes * size_t(y);
        *dst++ = kFilterUp;
        if (channels == 4) {
            if (above)
                for (int i = 0; i < px.width * 4; ++i) dst[i] = uint8_t(src[i] - above[i]);
            else
                std::memcpy(dst, src, size_t(px.width) * 4);
            continue;
        }
        const uint8_t* up = above ? above : kZeros;
        const int upStep = above ? 4 : 0;
        for (int x = 0; x < px.width; ++x, src += 4, up += upStep, dst += 3) {
            dst[0] = uint8_t(src[0] - up[0]);
            dst[1] = uint8_t(src[1] - up[1]);
            dst[2] = uint8_t(src[2] - up[2]);
        }
    }
}

struct FreeCompressor {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

}  // namespace

bool encodePng(const PixelRows& px, PngChannels channels, std::vector<uint8_t>& out, std::string& error) {
    if (px.width <= 0 || px.height <= 0 || !px.top) {
        error = "no pixels to save";
        return false;
    }
    if (uint32_t(px.width) > kMaxSide / 4 || uint32_t(px.height) > kMaxSide / uint32_t(px.width * 4 + 1)) {
        error = "picture too large for one PNG chunk";
        return false;
    }
    const int n = channels == PngChannels::Rgb ? 3 : 4;
    std::vector<uint8_t> rows;
    filterUp(px, n, rows);

    std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor(libdeflate_alloc_compressor(kLevel));
    if (!compressor) {
        error = "out of memory";
        return false;
    }
    std::vector<uint8_t> packed(libdeflate_zlib_compress_bound(compressor.get(), rows.size()));
    size_t packedSize =
        libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), packed.data(), packed.size());
    if (packedSize == 0) {
        error = "compression failed";
        return false;
    }

    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.clear();
    out.reserve(packedSize + 64);
    out.insert(out.end(), kSignature, kSignature + 8);
    uint8_t header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = uint8_t(uint32_t(px.width) >> (24 - 8 * i));
        header[4 + i] = uint8_t(uint32_t(px.height) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per channel; compression, filter method and interlace stay 0
    header[9] = n == 3 ? kColourRgb : kColourRgba;
    putChunk(out, "IHDR", header, sizeof header);
    putChunk(out, "IDAT", packed.data(), packedSize);
    putChunk(out, "IEND", nullptr, 0);
    return true;
}

}  // namespace eng
