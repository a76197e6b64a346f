// Decoding and writing picture files: every PNG flavour the artists' tools
// produce comes out as straight RGBA, JPEGs decode by content, and broken
// files fail with a reason instead of crashing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <GLES2/gl2.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "GlFixture.h"
#include "engine/render/Image.h"

using eng::Image;

namespace {

// Removes the folder and its contents in the destructor, so a test that leaves early on a failed
// ASSERT cleans up too.
class TempDir {
public:
    TempDir() {
        // mkdtemp fills in the X characters in place, so this has to be a writable array and not a
        // string literal.
        char tmpl[] = "/tmp/corvella-image-XXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    ~TempDir() { std::filesystem::remove_all(dir_); }
    std::string path(const std::string& f) const { return dir_ + "/" + f; }

private:
    std::string dir_;
};

// A file that cannot be opened gives an empty string, the same as an empty file, so callers check
// that the save succeeded first.
std::string readAll(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// A PNG in any colour type and depth, written with libpng directly since
// Image::savePng only writes 8-bit RGBA.
struct RawPng {
    // row holds one scanline already packed for this colour type and depth. An empty palette or
    // trns means that chunk is not written.
    int colorType, depth;
    bool interlaced;
    std::vector<uint8_t> row;  // the same row repeated
    std::vector<png_color> palette;
    std::vector<uint8_t> trns;
};

// Returns void because ASSERT_NE needs it. A failed assertion leaves only this helper, and the
// calling test goes on.
void writeRawPng(const std::string& p, const RawPng& spec, int w, int h) {
    FILE* f = std::fopen(p.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, spec.depth, spec.colorType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!spec.palette.empty()) png_set_PLTE(png, info, spec.palette.data(), int(spec.palette.size()));
    // Palette and transparency must be set before png_write_info, which writes the chunks that
    // come ahead of the pixel data.
    if (!spec.trns.empty())
        png_set_tRNS(png, info, const_cast<uint8_t*>(spec.trns.data()), int(spec.trns.size()), nullptr);
    png_write_info(png, info);
    // All h pointers aim at the same bytes, which is how one row fills the picture.
    // png_write_image makes the seven Adam7 passes itself when interlacing is on.
    std::vector<png_bytep> rows(h, const_cast<png_bytep>(spec.row.data()));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// Alpha is dropped, as JPEG has none. With gray set only the red channel is used, so the picture
// should have equal red, green and blue.
std::string encodeJpeg(const Image& img, bool gray, int quality = 95) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // The error manager has to be in place before jpeg_create_compress, which can already report
    // errors.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    // A null buffer and zero size make the library allocate and grow the memory itself; the caller
    // frees it.
    jpeg_mem_dest(&c, &buf, &size);
    c.image_width = img.width;
    c.image_height = img.height;
    c.input_components = gray ? 1 : 3;
    c.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. They also reset the quality, so
    // that is set afterwards.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row(size_t(img.width) * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (c.next_scanline < c.image_height) {
        // Four bytes per pixel: scanline 2 of a picture 16 wide starts at byte 2 * 16 * 4 = 128.
        const uint8_t* src = &img.rgba[size_t(c.next_scanline) * img.width * 4];
        for (int x = 0; x < img.width; ++x)
            if (gray)
                row[x] = src[x * 4];
            else
                for (int k = 0; k < 3; ++k) row[x * 3 + k] = src[x * 4 + k];
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    // Finishing flushes the last coded bytes, so buf and size are final only after this call.
    jpeg_finish_compress(&c);
    std::string out(reinterpret_cast<char*>(buf), size);
    jpeg_destroy_compress(&c);
    free(buf);
    return out;
}

// The split falls at w / 2: with a width of 16, columns 0 to 7 are left and 8 to 15 right.
Image leftRightImage(int w, int h, uint32_t left, uint32_t right) {
    return makeImage(w, h, [=](int x, int) { return x < w / 2 ? left : right; });
}

// Overwrites count bytes in place, highest first, and the string must already reach that far. For
// example 0x0102 with a count of 2 becomes the bytes 01 02.
void putBigEndian(std::string& bytes, size_t at, uint32_t v, int count) {
    for (int b = 0; b < count; ++b) bytes[at + b] = char((v >> (8 * (count - 1 - b))) & 0xff);
}

// The same PNG with a header claiming another size, its checksum made right.
std::string pngClaiming(std::string png, uint32_t w, uint32_t h) {
    // The width follows the 8-byte signature, the 4-byte chunk length and the 4-byte chunk type,
    // which puts it at 16, with the height at 20.
    putBigEndian(png, 16, w, 4);
    putBigEndian(png, 20, h, 4);
    // The checksum covers the chunk type and its 13 data bytes, 17 in all from offset 12, so it is
    // computed after both sizes are in.
    putBigEndian(png, 29, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)), 4);
    return png;
}

// The same JPEG with a frame header claiming another size.
std::string jpegClaiming(std::string jpeg, uint16_t w, uint16_t h) {
    // Finds the baseline frame marker. After its two bytes come a 2-byte length and a 1-byte
    // precision, so the height sits at +5 and the width after it at +7. JPEG has no checksum to
    // redo.
    size_t sof = jpeg.find("\xff\xc0");
    putBigEndian(jpeg, sof + 5, h, 2);
    putBigEndian(jpeg, sof + 7, w, 2);
    return jpeg;
}

// The limits are global, so a change would leak into later tests. An instance must be created
// before the first change, because it saves the values at construction.
class KeepImageLimits {
public:
    ~KeepImageLimits() { eng::setImageLimits(saved_); }

private:
    eng::ImageLimits saved_ = eng::imageLimits();
};

}  // namespace

TEST(ImageTest, PngRoundTripKeepsEveryPixelExactly) {
    TempDir tmp;
    Image img = makeImage(7, 5, [](int x, int y) {
        // Packed as red, green, blue, alpha from the top byte down. At (6, 4) that is 216, 200,
        // 128 and 255 - 168 = 87, the 0xd8c88057 checked below. Alpha varies, so colours altered
        // by it on the way would show.
        return uint32_t(x * 36) << 24 | uint32_t(y * 50) << 16 | 0x8000u | uint32_t(255 - x * y * 7);
    });
    std::string error;
    ASSERT_TRUE(img.savePng(tmp.path("a.png"), error)) << error;
    Image back;
    ASSERT_TRUE(back.load(tmp.path("a.png"), error)) << error;
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.rgba, img.rgba);
    EXPECT_EQ(back.pixel(0, 0), img.pixel(0, 0));
    EXPECT_EQ(back.pixel(6, 4), 0xd8c88057u);
    EXPECT_EQ(back.pixel(7, 0), 0u) << "outside the image";
}

TEST(ImageTest, SavePngToUnwritablePlaceFails) {
    Image img = solidImage(2, 2, 0xff0000ff);
    std::string error;
    EXPECT_FALSE(img.savePng("/nonexistent-dir/x.png", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    // An image without pixels is refused even though the target folder exists.
    EXPECT_FALSE(Image().savePng("/tmp/never-written.png", error));
}

TEST(ImageTest, EveryPngFlavourBecomesStraightRgba) {
    struct Case {
        const char* name;
        RawPng spec;
        uint32_t want;
    };
    // Nine columns by six rows put at least one pixel into each of the seven Adam7 passes, so the
    // interlaced case exercises them all.
    const int w = 9;
    // Takes the bytes of one pixel and lines up n copies, so the same helper serves one byte per
    // pixel and six.
    auto repeat = [](std::vector<uint8_t> px, int n) {
        std::vector<uint8_t> row;
        for (int i = 0; i < n; ++i) row.insert(row.end(), px.begin(), px.end());
        return row;
    };
    // Expected values are RRGGBBAA. Palette index 1 is 10, 20, 30 with alpha 40, giving
    // 0x0a141e28. The 16-bit samples 0x1234, 0x5678 and 0x9abc come down to 0x12, 0x56 and 0x9a.
    // Gray 77 with alpha 100 stays 0x4d, not scaled by its alpha.
    const Case cases[] = {
        {"gray", {PNG_COLOR_TYPE_GRAY, 8, false, repeat({77}, w), {}, {}}, 0x4d4d4dffu},
        {"gray+alpha", {PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, repeat({77, 100}, w), {}, {}}, 0x4d4d4d64u},
        {"palette with transparency", {PNG_COLOR_TYPE_PALETTE, 8, false, repeat({1}, w),
                                       {{0, 0, 0}, {10, 20, 30}}, {255, 40}}, 0x0a141e28u},
        {"16-bit rgb", {PNG_COLOR_TYPE_RGB, 16, false, repeat({0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc}, w), {}, {}},
         0x12569affu},
        {"interlaced rgb", {PNG_COLOR_TYPE_RGB, 8, true, repeat({1, 2, 3}, w), {}, {}}, 0x010203ffu},
    };
    TempDir tmp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeRawPng(tmp.path("p.png"), c.spec, w, 6);
        Image img;
        std::string error;
        ASSERT_TRUE(img.load(tmp.path("p.png"), error)) << error;
        ASSERT_EQ(img.width, w);
        ASSERT_EQ(img.height, 6);
        EXPECT_EQ(img.rgba.size(), size_t(w) * 6 * 4);
        EXPECT_TRUE(colourNear(img.pixel(0, 0), c.want, 0));
        // The opposite corner shows that whole rows and the last row were filled, with no
        // tolerance since PNG is lossless.
        EXPECT_TRUE(colourNear(img.pixel(w - 1, 5), c.want, 0));
    }
}

TEST(ImageTest, JpegDecodesByContentWhateverTheName) {
    TempDir tmp;
    Image src = leftRightImage(16, 16, 0xff0000ff, 0x0000ffff);
    // Named .png on purpose: the loader looks at the bytes, not the name.
    writeAll(tmp.path("photo.png"), encodeJpeg(src, false));
    Image img;
    std::string error;
    ASSERT_TRUE(img.load(tmp.path("photo.png"), error)) << error;
    ASSERT_EQ(img.width, 16);
    ASSERT_EQ(img.height, 16);
    // JPEG is lossy and blurs colour near the edge at column 8, so the samples are taken well to
    // each side and may be off by 12.
    EXPECT_TRUE(colourNear(img.pixel(2, 8), 0xff0000ff, 12));
    EXPECT_TRUE(colourNear(img.pixel(13, 8), 0x0000ffff, 12));
    EXPECT_EQ(img.pixel(13, 8) & 0xff, 0xffu) << "JPEG pixels are opaque";

    writeAll(tmp.path("gray.jpg"), encodeJpeg(solidImage(8, 8, 0x808080ff), true));
    ASSERT_TRUE(img.load(tmp.path("gray.jpg"), error)) << error;
    EXPECT_EQ(img.width, 8);
    EXPECT_TRUE(colourNear(img.pixel(4, 4), 0x808080ff, 2));
}

TEST(ImageTest, BrokenFilesFailWithAReasonAndLeaveTheImageAlone) {
    TempDir tmp;
    std::string error;
    ASSERT_TRUE(makeImage(32, 32, [](int x, int y) { return uint32_t(x * 8) << 24 | uint32_t(y * 8) << 8 | 0xff; })
                    .savePng(tmp.path("good.png"), error));
    const std::string png = readAll(tmp.path("good.png"));
    const std::string jpeg = encodeJpeg(leftRightImage(64, 64, 0xff0000ff, 0x00ff00ff), false);

    std::string corruptIdat = png;
    size_t idat = corruptIdat.find("IDAT");
    // Starts 4 bytes into the chunk's data, past the 2-byte zlib header, and alters 12 bytes. XOR
    // with a non-zero value changes each of them, so the damage is certain.
    for (size_t i = idat + 8; i < idat + 20; ++i) corruptIdat[i] = char(corruptIdat[i] ^ 0x5a);

    // A well-formed header (with a correct checksum) that asks for 100000x100000.
    const std::string huge = pngClaiming(png, 100000, 100000);

    struct Case {
        const char* name;
        std::string bytes;  // written to disk unless `missing`
        bool missing;
        const char* reasonHas;
    };
    // The cuts follow the formats: 33 bytes are the PNG signature plus the complete 25-byte header
    // chunk, and 20 bytes of this JPEG are its start marker and JFIF segment, with no frame header
    // yet.
    const Case cases[] = {
        {"missing file", "", true, "cannot open"},
        {"empty file", "", false, "empty"},
        {"text", "this is not a picture at all", false, "not a PNG or JPEG"},
        {"png signature then junk", png.substr(0, 8) + std::string(200, '\x33'), false, "PNG"},
        {"png cut in half", png.substr(0, png.size() / 2), false, "truncated"},
        {"png header only", png.substr(0, 33), false, "truncated"},
        {"png with damaged pixel data", corruptIdat, false, "PNG"},
        {"png claiming a huge size", huge, false, "size"},
        {"jpeg marker then junk", std::string("\xff\xd8\xff", 3) + std::string(300, '\x10'), false, "JPEG"},
        {"jpeg cut in half", jpeg.substr(0, jpeg.size() / 2), false, "truncated"},
        {"jpeg header only", jpeg.substr(0, 20), false, "JPEG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string p = tmp.path("bad.bin");
        // Each case reuses the same path, so the file of the case before must go or a missing file
        // would not be missing.
        std::filesystem::remove(p);
        if (!c.missing) writeAll(p, c.bytes);
        // Starts from a recognisable picture, so a load that changes its target before failing is
        // caught by the checks on size and pixel.
        Image img = solidImage(3, 2, 0x11223344);
        std::string why;
        EXPECT_FALSE(img.load(p, why));
        EXPECT_NE(why.find(c.reasonHas), std::string::npos) << why;
        EXPECT_EQ(img.width, 3);
        EXPECT_EQ(img.pixel(2, 1), 0x11223344u);
    }
}

// A forged header must cost no more than a real picture: its size is checked
// against the limits, and against the data that follows, before any pixel
// memory is taken.
TEST(ImageTest, PicturesBeyondTheLimitsAreRefusedOnTheirHeader) {
    KeepImageLimits keep;
    TempDir tmp;
    std::string error;
    ASSERT_TRUE(solidImage(1, 1, 0xffffffff).savePng(tmp.path("tiny.png"), error));
    const std::string tiny = readAll(tmp.path("tiny.png"));  // some 70 bytes
    auto png = [&](int w, int h) {
        // EXPECT and not ASSERT, because this lambda returns a value. The bytes are read back at
        // once, so later calls may overwrite the file.
        EXPECT_TRUE(solidImage(w, h, 0x336699ff).savePng(tmp.path("real.png"), error));
        return readAll(tmp.path("real.png"));
    };
    const std::string jpeg = encodeJpeg(solidImage(16, 8, 0x336699ff), false);
    const eng::ImageLimits defaults;
    // Each set tightens one limit and keeps the default for the other, so a refusal can be traced
    // to that one.
    const eng::ImageLimits side64{64, defaults.maxPixels}, budget100{defaults.maxSide, 100};

    struct Case {
        const char* name;
        std::string bytes;
        eng::ImageLimits limits;
        const char* reasonHas;  // null: the picture loads
    };
    // Both limits are inclusive: a side of 64 and 10 * 10 = 100 pixels load, while 65 and 11 * 10
    // = 110 do not. 2000x2000 is within the defaults but needs 16 million bytes of RGBA, and
    // deflate shrinks by about 1032 to 1 at best, so some 70 bytes cannot hold it.
    const Case cases[] = {
        {"tiny png claiming 16384x16384", pngClaiming(tiny, 16384, 16384), defaults, "pixels a picture may have"},
        {"tiny png claiming 2000x2000", pngClaiming(tiny, 2000, 2000), defaults, "too short"},
        {"jpeg claiming 16384x16384", jpegClaiming(jpeg, 16384, 16384), defaults, "pixels a picture may have"},
        {"png wider than the largest texture", png(65, 2), side64, "largest texture"},
        {"jpeg taller than the largest texture", jpegClaiming(jpeg, 8, 65), side64, "largest texture"},
        {"png as wide as the largest texture", png(64, 2), side64, nullptr},
        {"png over the pixel budget", png(11, 10), budget100, "pixels a picture may have"},
        {"png at the pixel budget", png(10, 10), budget100, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::setImageLimits(c.limits);
        writeAll(tmp.path("p.bin"), c.bytes);
        Image img;
        std::string why;
        // One comparison covers both outcomes: loading must succeed exactly when no reason is
        // given.
        EXPECT_EQ(img.load(tmp.path("p.bin"), why), c.reasonHas == nullptr) << why;
        if (c.reasonHas) {
            EXPECT_NE(why.find(c.reasonHas), std::string::npos) << why;
        }
    }
}

TEST_F(GlFixture, PicturesAreBoundByTheLargestTexture) {
    KeepImageLimits keep;
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    // Set to tiny values first, so the match below can only come from starting the renderer and
    // not from an earlier test.
    eng::setImageLimits({1, 1});
    startRenderer();
    EXPECT_EQ(eng::imageLimits().maxSide, maxSide);
}

// Every colour value at every alpha: the colour scaled by alpha, rounded
// to the nearest, as GL's blending expects it.
TEST(ImageTest, PremultiplyingRoundsEveryValueToTheNearest) {
    std::vector<uint8_t> rgba;
    // Makes 256 * 256 = 65536 pixels. Green runs opposite to red, so mixed-up channels show, and
    // blue stays 0 and must remain so.
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c) rgba.insert(rgba.end(), {uint8_t(c), uint8_t(255 - c), 0, uint8_t(a)});
    std::vector<uint8_t> out = rgba;
    eng::premultiplyAlphaInPlace(out);
    ASSERT_EQ(out.size(), rgba.size());
    // Dividing by 255.0 keeps the fraction for rounding: 3 at alpha 128 is 384 / 255 = 1.51 and
    // becomes 2, where integer division would give 1. As 255 is odd, no product falls exactly
    // halfway.
    auto want = [](int c, int a) { return int(std::lround(c * a / 255.0)); };
    // Mismatches are counted and checked once, so a wrong formula gives one failure and not
    // thousands.
    int wrong = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // Alpha is taken from the untouched copy, since out has been changed in place, and it must
        // itself come through unscaled.
        int a = rgba[i + 3];
        wrong += out[i] != want(rgba[i], a) || out[i + 1] != want(rgba[i + 1], a) || out[i + 2] != 0 || out[i + 3] != a;
    }
    EXPECT_EQ(wrong, 0);
}
