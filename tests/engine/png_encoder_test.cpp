// The fast PNG encoder: what it writes decodes back to the same pixels, with
// or without alpha, from buffers kept top-down or bottom-up.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/store/PngEncoder.h"

using namespace eng;

namespace {

// 5x3 RGBA, every pixel different and one of them half transparent.
std::vector<uint8_t> knownPixels() {
    std::vector<uint8_t> px;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) px.insert(px.end(), {uint8_t(50 * x), uint8_t(90 * y), uint8_t(7 + x * y), 255});
    // Pixel (2, 1), alpha at byte (1 * 5 + 2) * 4 + 3 = 31. Its colour bytes stay 100, 90, 9, so
    // an encoder that multiplied them by alpha would fail the comparison.
    px[(1 * 5 + 2) * 4 + 3] = 128;
    return px;
}

// Goes through a temporary file because the image is loaded by path; the process id in the name
// keeps test processes running side by side apart.
Image decode(const std::vector<uint8_t>& file) {
    std::string path = std::filesystem::temp_directory_path() / ("corvella-png-" + std::to_string(::getpid()));
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
    Image img;
    std::string error;
    EXPECT_TRUE(img.load(path, error)) << error;
    std::remove(path.c_str());
    return img;
}

struct Case {
    const char* name;
    PngChannels channels;
    bool bottomUp;
};

class PngEncoderRoundTrip : public testing::TestWithParam<Case> {};

TEST_P(PngEncoderRoundTrip, DecodesToTheSamePixelsUpright) {
    const Case& c = GetParam();
    std::vector<uint8_t> px = knownPixels();
    // px stays top-down as the expected picture; only this copy is reordered.
    std::vector<uint8_t> stored = px;
    if (c.bottomUp)
        for (int y = 0; y < 3; ++y) std::copy_n(px.begin() + (2 - y) * 20, 20, stored.begin() + y * 20);
    PixelRows rows{5, 3, stored.data(), 20};
    // Starts at the last stored row, byte 40, and steps back 20 bytes a row: offsets 40, 20, 0
    // hold picture rows 0, 1, 2.
    if (c.bottomUp) rows = {5, 3, stored.data() + 2 * 20, -20};

    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(encodePng(rows, c.channels, file, error)) << error;
    // Byte 25 follows the signature (8), chunk length and type (8), width and height (8) and bit
    // depth (1); 2 is RGB, 6 is RGBA.
    EXPECT_EQ(file[25], c.channels == PngChannels::Rgb ? 2 : 6) << "colour type in the header";
    Image back = decode(file);
    ASSERT_EQ(back.width, 5);
    ASSERT_EQ(back.height, 3);
    for (size_t i = 0; i < px.size(); ++i) {
        bool alpha = i % 4 == 3;
        // Without alpha the half transparent pixel must come back opaque, its colour unchanged.
        uint8_t want = alpha && c.channels == PngChannels::Rgb ? 255 : px[i];
        EXPECT_EQ(back.rgba[i], want) << "byte " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Png, PngEncoderRoundTrip,
                         testing::Values(Case{"Rgb", PngChannels::Rgb, false},
                                         Case{"RgbFromBottomUp", PngChannels::Rgb, true},
                                         Case{"Rgba", PngChannels::Rgba, false},
                                         Case{"RgbaFromBottomUp", PngChannels::Rgba, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngEncoder, RefusesAPictureWithoutPixels) {
    std::vector<uint8_t> file;
    std::string error;
    uint8_t one[4] = {};
    // The buffer is real here, so only the zero width can cause the refusal; the next call has a
    // size but no buffer.
    EXPECT_FALSE(encodePng({0, 3, one, 0}, PngChannels::Rgb, file, error));
    EXPECT_FALSE(encodePng({1, 1, nullptr, 4}, PngChannels::Rgb, file, error));
    EXPECT_EQ(error, "no pixels to save");
}

}  // namespace
