// Pictures packed by the asset build's atlas tool, trimmed to their visible
// pixels, against the same pictures from their own files: a sprite keeps its
// size and place and draws the same pixels; a broken index or page costs one
// log line and the pictures come from their own files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "GlFixture.h"
#include "LogWatch.h"
#include "engine/fx/Particles.h"
#include "engine/platform/Platform.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace eng;

namespace {

// Every kind of edge: margins on all four sides, pixels touching two edges
// (whose edge the GL clamps to), no transparent pixel at all, nothing
// visible, and a copy that shares its twin's place in the page.
struct Fixture {
    const char* file;
    Image image;
};
std::vector<Fixture> fixtures() {
    auto gradient = [](int x, int y) { return uint32_t(30 * x + 10) << 24 | uint32_t(20 * y + 5) << 16 | 0x60ffu; };
    return {
        {"margins.png", makeImage(12, 10, [&](int x, int y) {
             bool in = x >= 3 && x < 9 && y >= 2 && y < 7;
             return in ? gradient(x, y) - (x == 3 ? 0x7f : 0) : 0u;
         })},
        {"corner.png", makeImage(8, 8, [&](int x, int y) { return x < 5 && y < 4 ? gradient(x, y) : 0u; })},
        {"opaque.png", makeImage(6, 5, gradient)},
        {"empty.png", solidImage(7, 3, 0)},
        {"twin.png", makeImage(12, 10, [&](int x, int y) {
             bool in = x >= 3 && x < 9 && y >= 2 && y < 7;
             return in ? gradient(x, y) - (x == 3 ? 0x7f : 0) : 0u;
         })},
    };
}

class AtlasTest : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        for (const Fixture& f : fixtures()) writePng(f.file, f.image);
    }

    // Packs the pictures with the real tool, as the asset build does, into
    // the pages of group "all" and the folder's index.
    void pack(const std::vector<std::string>& files) {
        std::string cmd = std::string("'") + CORVELLA_ATLAS_TOOL + "' all '" + dir_ + "' '" +
                          path(TextureCache::kAtlasIndex) + "' 64";
        for (const std::string& f : files) cmd += " '" + f + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }

    void readIndex() { TextureCache::get().setAssetRoot(dir_); }

    // A sprite placed by its centre at (x, y) in a 32x32 canvas.
    Image draw(Ptr<Texture> texture, float x, float y, float scale, float degrees) {
        auto s = Sprite::createWithTexture(texture);
        s->setPosition(x, y);
        s->setScale(scale);
        s->setRotation(degrees);
        auto rt = RenderTexture::create(32, 32);
        rt->beginWithClear(0.2f, 0.4f, 0.6f, 1);
        rt->drawNode(s.get());
        rt->end();
        return rt->readImage();
    }

    void appendEntry(const std::string& line) {
        std::ofstream(path(TextureCache::kAtlasIndex), std::ios::app) << line << "\n";
    }

    Ptr<Texture> ownFile(const std::string& file) {
        std::string error;
        auto t = Texture::fromFile(path(file), file, error);
        EXPECT_TRUE(t) << error;
        return t;
    }
};

}  // namespace

TEST_F(AtlasTest, APackedPictureDrawsWhatItsOwnFileDrew) {
    pack({"margins.png", "corner.png", "opaque.png", "empty.png", "twin.png"});
    readIndex();
    auto& cache = TextureCache::get();
    ASSERT_EQ(cache.packedCount(), 5u);
    struct Placement {
        const char* what;
        float dx, dy, scale, degrees;  // dx, dy from a place where the corners are whole pixels
        int tolerance;
    };
    // Pixel for pixel at the picture's own size; within rounding when the
    // filter blends neighbouring pixels.
    const Placement placements[] = {
        {"pixel for pixel", 0, 0, 1, 0, 0},
        {"enlarged", 0.3f, 0.6f, 2.3f, 0, 1},
        {"shrunk and turned", 0.5f, 0.2f, 0.7f, 33, 1},
    };
    for (const Fixture& f : fixtures()) {
        auto packed = cache.addImage(f.file);
        ASSERT_TRUE(packed->page()) << f.file << " was not packed";
        EXPECT_EQ(packed->contentSize(), Size(float(f.image.width), float(f.image.height))) << f.file;
        EXPECT_EQ(packed->file(), f.file);
        auto own = ownFile(f.file);
        EXPECT_EQ(packed->isOpaque(), own->isOpaque()) << f.file;
        for (const Placement& p : placements) {
            SCOPED_TRACE(std::string(f.file) + ", " + p.what);
            const float x = 10 + f.image.width / 2.0f + p.dx, y = 10 + f.image.height / 2.0f + p.dy;
            Image want = draw(own, x, y, p.scale, p.degrees);
            Image got = draw(packed, x, y, p.scale, p.degrees);
            int worst = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    for (int shift = 0; shift < 32; shift += 8)
                        worst = std::max(worst, std::abs(int((got.pixel(x, y) >> shift) & 0xff) -
                                                         int((want.pixel(x, y) >> shift) & 0xff)));
            EXPECT_LE(worst, p.tolerance);
        }
    }
    // Trimmed: the page holds less than the pictures, the twins once.
    EXPECT_EQ(cache.addImage("twin.png")->part().u0, cache.addImage("margins.png")->part().u0);
    EXPECT_LT(cache.addImage("margins.png")->part().rect.size.width, 12);
}

TEST_F(AtlasTest, PicturesOfOnePageAreOneDrawCall) {
    pack({"margins.png", "corner.png", "opaque.png"});
    readIndex();
    auto root = Node::create();
    for (const char* file : {"margins.png", "corner.png", "margins.png"}) {
        auto s = Sprite::create(file);
        s->setPosition(16, 16);
        root->addChild(s);
    }
    auto& r = Renderer::get();
    r.beginFrame();
    root->visit(r, Affine::identity());
    r.endFrame();
    EXPECT_EQ(r.lastFrame().drawCalls, 1);
    EXPECT_EQ(r.lastFrame().quads, 3);
}

TEST_F(AtlasTest, ABrokenIndexOrPageFallsBackToThePicturesOwnFiles) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* logged;  // in the one line logged
    };
    const Case cases[] = {
        {"unreadable line",
         [this] { std::ofstream(path(TextureCache::kAtlasIndex), std::ios::app) << "12 twelve\n"; }, "line 5"},
        {"picture outside its page",
         [this] { std::ofstream(path(TextureCache::kAtlasIndex), std::ios::app) << "60 60 9 9 0 0 12 10 0 margins.png\n"; },
         "outside its page"},
        // Numbers at the int limit would wrap past the checks; sizes past the
        // largest picture the loader takes would make boxes that catch every tap.
        {"picture at the int limit", [this] { appendEntry("2147483647 0 6 5 3 2 12 10 0 margins.png"); }, "line 5"},
        {"trim at the int limit", [this] { appendEntry("0 0 6 5 2147483647 2 12 10 0 margins.png"); }, "line 5"},
        {"number past the int range", [this] { appendEntry("0 0 6 5 3 2 99999999999 10 0 margins.png"); }, "line 5"},
        {"whole size past the largest picture", [this] { appendEntry("0 0 6 5 3 2 100000000 10 0 margins.png"); },
         "line 5"},
        {"page past the largest picture", [this] { appendEntry("2147483000 0 6 5 3 2 12 10 0 margins.png"); }, "line 5"},
        {"negative place", [this] { appendEntry("-4 0 6 5 3 2 12 10 0 margins.png"); }, "line 5"},
        // Read like the settings: a regular file of bounded size, or nothing.
        {"index is a FIFO",
         [this] {
             std::filesystem::remove(path(TextureCache::kAtlasIndex));
             ASSERT_EQ(mkfifo(path(TextureCache::kAtlasIndex).c_str(), 0644), 0);
         },
         "not a regular file"},
        {"index is a link to an endless device",
         [this] {
             std::filesystem::remove(path(TextureCache::kAtlasIndex));
             std::filesystem::create_symlink("/dev/zero", path(TextureCache::kAtlasIndex));
         },
         "not a regular file"},
        {"index too large",
         [this] {
             std::ofstream out(path(TextureCache::kAtlasIndex), std::ios::app);
             for (int i = 0; i < 300000; ++i) out << "# a comment line to make the index far larger than any real one\n";
         },
         "too large"},
        {"missing page", [this] { std::filesystem::remove(path("atlas-all-0.png")); }, "atlas-all-0.png"},
        {"broken page", [this] { writeBytes("atlas-all-0.png", "not a picture"); }, "atlas-all-0.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextureCache::get().removeAll();
        pack({"margins.png", "corner.png"});
        c.spoil();
        LogWatch log;
        readIndex();
        auto t = TextureCache::get().addImage("margins.png");
        EXPECT_FALSE(t->isPlaceholder());
        EXPECT_EQ(t->contentSize(), Size(12, 10));
        EXPECT_EQ(draw(t, 16, 16, 1, 0).rgba, draw(ownFile("margins.png"), 16, 16, 1, 0).rgba);
        TextureCache::get().addImage("corner.png");
        auto lines = log.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    }
}

// A page is read once for its pictures and goes when none of them is held.
TEST_F(AtlasTest, APageGoesWithTheLastOfItsPictures) {
    pack({"margins.png", "corner.png"});
    readIndex();
    auto& cache = TextureCache::get();
    const size_t before = Texture::totalResidentBytes();
    auto a = Sprite::create("margins.png"), b = Sprite::create("corner.png");
    EXPECT_EQ(a->texture()->page(), b->texture()->page());
    const size_t page = Texture::totalResidentBytes() - before;
    EXPECT_GT(page, 0u);
    EXPECT_EQ(cache.count(), 3u) << "two pictures and their page";
    a = nullptr;
    cache.removeUnusedTextures();
    EXPECT_EQ(Texture::totalResidentBytes() - before, page) << "still held by the other picture";
    b = nullptr;
    cache.removeUnusedTextures();
    EXPECT_EQ(Texture::totalResidentBytes(), before);
    EXPECT_EQ(cache.count(), 0u);
}

TEST_F(AtlasTest, ALostContextReadsThePageAgain) {
    pack({"margins.png", "corner.png"});
    readIndex();
    auto t = TextureCache::get().addImage("margins.png");
    const Image before = draw(t, 16, 16, 1, 0);
    loseContext();
    EXPECT_EQ(draw(t, 16, 16, 1, 0).rgba, before.rgba);
}

// Particles stretch their picture over each particle's square: a packed,
// trimmed picture must cover the same part of that square.
TEST_F(AtlasTest, ParticlesDrawAPackedPictureAsTheirOwnFile) {
    pack({"margins.png", "corner.png"});
    readIndex();
    for (const char* file : {"margins.png", "corner.png"}) {
        SCOPED_TRACE(file);
        Image shown[2];
        for (int packed = 0; packed < 2; ++packed) {
            auto system = ParticleSystem::create(ParticleSystem::Preset::Galaxy, 40, 7);
            system->setTexture(packed ? TextureCache::get().addImage(file) : ownFile(file));
            ASSERT_EQ(bool(system->texture()->page()), bool(packed));
            system->setPosition(16, 16);
            for (int i = 0; i < 30; ++i) system->update(platform::kFrameStep);
            auto rt = RenderTexture::create(32, 32);
            rt->beginWithClear(0, 0, 0, 1);
            rt->drawNode(system.get());
            rt->end();
            shown[packed] = rt->readImage();
        }
        int worst = 0;
        for (size_t i = 0; i < shown[0].rgba.size(); ++i)
            worst = std::max(worst, std::abs(int(shown[0].rgba[i]) - int(shown[1].rgba[i])));
        EXPECT_LE(worst, 2);
    }
}
