// Picture files to pixels with libpng and libjpeg.
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#include "engine/render/ImageDecoder.h"

namespace eng {

namespace {

// Deflate turns at best 1032 bytes into one, so a PNG shorter than its pixel
// rows divided by that cannot hold them, whatever its header claims.
constexpr size_t kMaxDeflateRatio = 1032;

// A decoder's outcome: the pixels it made, or why it failed.
struct Decoded {
    std::string error;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;

    bool handOver(bool ok, int& outWidth, int& outHeight, std::vector<uint8_t>& rgba, std::string& why) {
        if (!ok) {
            why = error;
            return false;
        }
        outWidth = width;
        outHeight = height;
        rgba = std::move(pixels);
        return true;
    }
};

// --- PNG -------------------------------------------------------------------
// libpng reports errors by longjmp. Everything that must survive the jump
// lives in the context struct owned by the caller of the function that calls
// setjmp, so no object with a destructor is skipped or left indeterminate.

struct PngContext : Decoded {
    const uint8_t* data = nullptr;
    size_t size = 0, pos = 0;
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
    if (!imageSizeOk(long(w), long(h), ctx.error)) return false;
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

bool decodePng(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba,
               std::string& error) {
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
    const bool ok = pngDecode(png, info, ctx);
    png_destroy_read_struct(&png, &info, nullptr);
    return ctx.handOver(ok, width, height, rgba, error);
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

struct JpegContext : Decoded {};

bool jpegDecode(jpeg_decompress_struct* cinfo, JpegError* err, const std::vector<uint8_t>& bytes,
                JpegContext& ctx) {
    if (setjmp(err->jump)) {
        ctx.error = err->message;
        return false;
    }
    jpeg_create_decompress(cinfo);
    // Progressive files keep every coefficient in memory; that too stays
    // within what the largest allowed picture needs.
    cinfo->mem->max_memory_to_use = imageLimits().maxPixels * 4;
    jpeg_mem_src(cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(cinfo, TRUE);
    if (!imageSizeOk(long(cinfo->image_width), long(cinfo->image_height), ctx.error)) return false;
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

bool decodeJpeg(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba,
                std::string& error) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegEmitMessage;
    err.mgr.output_message = jpegOutputMessage;
    err.message[0] = 0;
    JpegContext ctx;
    const bool ok = jpegDecode(&cinfo, &err, bytes, ctx);
    jpeg_destroy_decompress(&cinfo);
    return ctx.handOver(ok, width, height, rgba, error);
}

}  // namespace

bool decodeImage(ImageFormat format, const std::vector<uint8_t>& bytes, int& width, int& height,
                 std::vector<uint8_t>& rgba, std::string& error) {
    return format == ImageFormat::Png ? decodePng(bytes, width, height, rgba, error)
                                      : decodeJpeg(bytes, width, height, rgba, error);
}

}  // namespace eng
