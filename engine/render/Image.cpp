#include "engine/render/Image.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#include "engine/render/PngEncoder.h"
#include "engine/store/FileWriter.h"

namespace eng {

namespace {

ImageLimits g_limits;

// Deflate turns at best 1032 bytes into one, so a PNG shorter than its pixel
// rows divided by that cannot hold them, whatever its header claims.
constexpr size_t kMaxDeflateRatio = 1032;

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = std::string("cannot open file (") + std::strerror(errno) + ")";
        return false;
    }
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        error = "cannot read file";
        return false;
    }
    return true;
}

// Checked on the header, before any pixel memory is taken.
bool sizeOk(long w, long h, std::string& error) {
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
    if (w * h > g_limits.maxPixels) {
        error = "picture size " + size + " is more than the " + std::to_string(g_limits.maxPixels) +
                " pixels a picture may have";
        return false;
    }
    return true;
}

// --- PNG -------------------------------------------------------------------
// libpng reports errors by longjmp. Everything that must survive the jump
// lives in the context struct owned by the caller of the function that calls
// setjmp, so no object with a destructor is skipped or left indeterminate.

struct PngContext {
    const uint8_t* data = nullptr;
    size_t size = 0, pos = 0;
    std::string error;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
};

void pngError(png_structp png, png_const_charp msg) {
    auto* ctx = static_cast<PngContext*>(png_get_error_ptr(png));
    ctx->error = msg ? msg : "unknown error";
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}  // recoverable; the picture still decodes

void pngRead(png_structp png, png_bytep out, png_size_t len) {
    auto* ctx = static_cast<PngContext*>(png_get_io_ptr(png));
    if (ctx->size - ctx->pos < len) png_error(png, "file is truncated");
    std::memcpy(out, ctx->data + ctx->pos, len);
    ctx->pos += len;
}

bool pngDecode(png_structp png, png_infop info, PngContext& ctx) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &ctx, pngRead);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colorType = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colorType, nullptr, nullptr, nullptr);
    if (!sizeOk(long(w), long(h), ctx.error)) return false;
    if (size_t(h) * (png_get_rowbytes(png, info) + 1) > (ctx.size - ctx.pos) * kMaxDeflateRatio) {
        ctx.error = "file is truncated: too short for a " + std::to_string(w) + "x" + std::to_string(h) + " picture";
        return false;
    }

    // Everything becomes 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4) {
        ctx.error = "unsupported PNG pixel format";
        return false;
    }
    ctx.width = int(w);
    ctx.height = int(h);
    ctx.pixels.resize(size_t(w) * h * 4);
    ctx.rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) ctx.rows[y] = ctx.pixels.data() + size_t(y) * w * 4;
    png_read_image(png, ctx.rows.data());
    png_read_end(png, nullptr);
    return true;
}

bool decodePng(const std::vector<uint8_t>& bytes, Image& out, std::string& error) {
    PngContext ctx;
    ctx.data = bytes.data();
    ctx.size = bytes.size();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &ctx, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "out of memory";
        return false;
    }
    bool ok = pngDecode(png, info, ctx);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        error = "broken PNG data: " + ctx.error;
        return false;
    }
    out.width = ctx.width;
    out.height = ctx.height;
    out.rgba = std::move(ctx.pixels);
    return true;
}

// --- JPEG ------------------------------------------------------------------

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    cinfo->err->format_message(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// A file that ends early decodes as grey below the cut; treat it as broken
// rather than show half a picture. Other warnings are ignored quietly.
void jpegEmitMessage(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) {
        auto* err = reinterpret_cast<JpegError*>(cinfo->err);
        std::snprintf(err->message, sizeof err->message, "file is truncated");
        std::longjmp(err->jump, 1);
    }
}

void jpegOutputMessage(j_common_ptr) {}

struct JpegContext {
    std::string error;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

bool jpegDecode(jpeg_decompress_struct* cinfo, JpegError* err, const std::vector<uint8_t>& bytes,
                JpegContext& ctx) {
    if (setjmp(err->jump)) {
        ctx.error = err->message;
        return false;
    }
    jpeg_create_decompress(cinfo);
    // Progressive files keep every coefficient in memory; that too stays
    // within what the largest allowed picture needs.
    cinfo->mem->max_memory_to_use = g_limits.maxPixels * 4;
    jpeg_mem_src(cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(cinfo, TRUE);
    if (!sizeOk(long(cinfo->image_width), long(cinfo->image_height), ctx.error)) return false;
    cinfo->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(cinfo);
    if (cinfo->output_components != 4) {
        ctx.error = "unsupported JPEG colour format";
        return false;
    }
    ctx.width = int(cinfo->output_width);
    ctx.height = int(cinfo->output_height);
    // Rows are added as they decode, so a file that ends early costs only
    // the rows it held.
    const size_t stride = size_t(ctx.width) * 4;
    while (cinfo->output_scanline < cinfo->output_height) {
        ctx.pixels.resize(ctx.pixels.size() + stride);
        JSAMPROW row = ctx.pixels.data() + ctx.pixels.size() - stride;
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1) {
            ctx.error = "file is truncated";
            return false;
        }
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

bool decodeJpeg(const std::vector<uint8_t>& bytes, Image& out, std::string& error) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegEmitMessage;
    err.mgr.output_message = jpegOutputMessage;
    err.message[0] = 0;
    JpegContext ctx;
    bool ok = jpegDecode(&cinfo, &err, bytes, ctx);
    jpeg_destroy_decompress(&cinfo);
    if (!ok) {
        error = "broken JPEG data: " + ctx.error;
        return false;
    }
    out.width = ctx.width;
    out.height = ctx.height;
    out.rgba = std::move(ctx.pixels);
    return true;
}

}  // namespace

void setImageLimits(const ImageLimits& limits) { g_limits = limits; }
const ImageLimits& imageLimits() { return g_limits; }

bool Image::load(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes, error)) return false;
    if (bytes.empty()) {
        error = "file is empty";
        return false;
    }
    static const uint8_t kPngSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Image decoded;
    bool ok;
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSig, 8) == 0) {
        ok = decodePng(bytes, decoded, error);
    } else if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) {
        ok = decodeJpeg(bytes, decoded, error);
    } else {
        error = "not a PNG or JPEG picture";
        ok = false;
    }
    if (ok) *this = std::move(decoded);
    return ok;
}

// Written whole or not at all: a failed save leaves any earlier file as it was.
bool Image::savePng(const std::string& path, std::string& error) const {
    if (empty() || rgba.size() != size_t(width) * height * 4) {
        error = "no pixels to save";
        return false;
    }
    std::vector<uint8_t> file;
    PixelRows rows{width, height, rgba.data(), std::ptrdiff_t(width) * 4};
    return encodePng(rows, PngChannels::Rgba, file, error) && writeFileAtomically(path, file, error);
}

}  // namespace eng
