// Saving the wardrobe's picture, headless on Mesa: a plain frame of the
// scene against the frame of the tap on the save entry (the scene drawn a
// second time off screen and read back), and the PNG encoding alone, which
// the background writer does off the frame, next to libpng's for reference.
//
// Mesa's software rasteriser draws on threads of its own, so on a busy
// machine the frames' wall times blur. With LP_NUM_THREADS=0 it draws on the
// calling thread, and the CPU column is a frame's whole work.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Game.h"
#include "dressup/Mermaid_Dressup.h"
#include "engine/Engine.h"
#include "engine/store/PngEncoder.h"
#include "engine/scene/RenderTexture.h"
#include "engine/store/FileWriter.h"
#include "ui/Navigation.h"

namespace {

// The game sitting in the wardrobe.
struct Wardrobe {
    Mermaid_Dressup* scene = nullptr;

    Wardrobe() {
        bench::game().open(ui::SceneId::DressUp);
        eng::Director::get().mainLoop(bench::kFrame);
        for (auto& child : eng::Director::get().runningScene()->children())
            if (auto* s = dynamic_cast<Mermaid_Dressup*>(child.get())) scene = s;
        if (!scene) {
            std::fprintf(stderr, "the wardrobe did not open\n");
            std::exit(1);
        }
    }
};

Wardrobe& wardrobe() {
    static Wardrobe w;
    return w;
}

// The GPU's work is part of a software renderer's frame, so each frame ends
// with a glFinish, in both measurements alike.
void frame() { bench::shownFrame(); }

void BM_PlainFrame(benchmark::State& state) {
    wardrobe();
    for (auto _ : state) frame();
}
BENCHMARK(BM_PlainFrame)->Unit(benchmark::kMillisecond);

// The writes of the earlier tap are waited for outside the timing, so each
// tap finds the writer idle, as a player's does.
void BM_TapFrame(benchmark::State& state) {
    Wardrobe& w = wardrobe();
    for (auto _ : state) {
        w.scene->save();
        frame();
        state.PauseTiming();
        eng::FileWriter::get().waitIdle(10);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TapFrame)->Unit(benchmark::kMillisecond);

// A real frame of the scene, as GL hands it back: bottom-up RGBA.
std::vector<uint8_t>& framePixels() {
    static std::vector<uint8_t> pixels = [] {
        wardrobe();
        auto canvas = eng::RenderTexture::create(768, 1024);
        canvas->begin();
        canvas->drawNode(eng::Director::get().runningScene());
        canvas->end();
        eng::Image upright = canvas->readImage();
        std::vector<uint8_t> bottomUp(upright.rgba.size());
        const size_t stride = 768 * 4;
        for (int y = 0; y < 1024; ++y)
            std::copy_n(upright.rgba.begin() + (1023 - y) * stride, stride, bottomUp.begin() + y * stride);
        return bottomUp;
    }();
    return pixels;
}

void BM_EncodeForSave(benchmark::State& state) {
    const auto& px = framePixels();
    std::vector<uint8_t> file;
    std::string error;
    for (auto _ : state) eng::encodePng({768, 1024, px.data() + 1023 * 768 * 4, -768 * 4}, eng::PngChannels::Rgb, file, error);
    state.counters["bytes"] = double(file.size());
}
BENCHMARK(BM_EncodeForSave)->Unit(benchmark::kMillisecond);

void appendBytes(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// libpng on the same frame: at its default level and filters (-1), or at
// level 1 with the "up" filter.
void BM_EncodeLibpng(benchmark::State& state) {
    const auto& px = framePixels();
    const int level = int(state.range(0));
    std::vector<uint8_t> file;
    std::vector<png_bytep> rows(1024);
    for (int y = 0; y < 1024; ++y) rows[size_t(y)] = const_cast<png_bytep>(px.data() + (1023 - y) * 768 * 4);
    for (auto _ : state) {
        file.clear();
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (setjmp(png_jmpbuf(png))) std::abort();
        png_set_write_fn(png, &file, appendBytes, nullptr);
        png_set_IHDR(png, info, 768, 1024, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        if (level >= 0) {
            png_set_compression_level(png, level);
            png_set_filter(png, 0, PNG_FILTER_UP);
        }
        png_write_info(png, info);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
    }
    state.counters["bytes"] = double(file.size());
}
BENCHMARK(BM_EncodeLibpng)->Arg(-1)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
