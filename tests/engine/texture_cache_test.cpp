// The texture cache: each picture file is read once, and a picture that is
// missing or broken costs one log line and shows the placeholder.
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "LogWatch.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

using namespace eng;

namespace {
class TextureCacheTest : public GlFixture {};
}  // namespace

TEST_F(TextureCacheTest, SameFileGivesTheSameTextureReadOnce) {
    writePng("fish.png", solidImage(6, 3, 0x336699ffu));
    auto& cache = TextureCache::get();
    auto first = cache.addImage("fish.png");
    ASSERT_FALSE(first->isPlaceholder());
    EXPECT_EQ(first->contentSize(), Size(6, 3));
    EXPECT_EQ(first->file(), "fish.png");

    // A second read would see the new file; the cache must not read again.
    writePng("fish.png", solidImage(2, 2, 0xffffffffu));
    auto second = cache.addImage("fish.png");
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->contentSize(), Size(6, 3));
    EXPECT_EQ(cache.count(), 1u);

    auto a = Sprite::create("fish.png"), b = Sprite::create("fish.png");
    EXPECT_EQ(a->texture(), b->texture());
}

TEST_F(TextureCacheTest, UnreadablePictureLogsOnceAndShowsThePlaceholder) {
    writeBytes("corrupt.png", "\x89PNG\r\n\x1a\n not really a picture");
    writeBytes("notes.png", "hello");
    writePng("whole.png", solidImage(16, 16, 0xffffffffu));
    std::string png;
    {
        FILE* f = std::fopen(path("whole.png").c_str(), "rb");
        char buf[4096];
        size_t n = std::fread(buf, 1, sizeof buf, f);
        std::fclose(f);
        png.assign(buf, n / 2);
    }
    writeBytes("cut.png", png);
    for (const char* file : {"missing.png", "corrupt.png", "notes.png", "cut.png", "sub/missing.jpg"}) {
        SCOPED_TRACE(file);
        LogWatch log;
        auto t = TextureCache::get().addImage(file);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->isPlaceholder());
        EXPECT_EQ(t->pixelsWide(), Texture::kPlaceholderSize);
        EXPECT_EQ(t->pixelsHigh(), Texture::kPlaceholderSize);
        EXPECT_EQ(t->file(), file);
        auto lines = log.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(std::string("\"") + file + "\""), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("placeholder"), std::string::npos) << lines[0];

        // Asked again (every frame, say): the same stand-in and no new line.
        EXPECT_EQ(TextureCache::get().addImage(file), t);
        auto s = Sprite::create(file);
        EXPECT_EQ(s->picture(), file);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(TextureCacheTest, PlaceholderIsVisible) {
    auto s = Sprite::create("missing.png");
    s->setAnchorPoint(Vec2(0, 0));
    const int n = Texture::kPlaceholderSize;
    auto rt = RenderTexture::create(n, n);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(s.get());
    rt->end();
    Image img = rt->readImage();
    EXPECT_EQ(img.pixel(0, 0), 0x202020ffu) << "dark frame";
    EXPECT_EQ(img.pixel(n - 1, n / 2), 0x202020ffu) << "dark frame";
    EXPECT_EQ(img.pixel(4, 4), 0xff00ffffu) << "magenta square";
    EXPECT_EQ(img.pixel(12, 4), 0xffffffffu) << "white square";
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsWhatSomeoneHolds) {
    writePng("kept.png", solidImage(1, 1, 0xffffffffu));
    writePng("dropped.png", solidImage(1, 1, 0xffffffffu));
    auto& cache = TextureCache::get();
    auto held = Sprite::create("kept.png");
    cache.addImage("dropped.png");
    cache.addImage("missing.png");
    EXPECT_EQ(cache.count(), 3u);
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_EQ(cache.addImage("kept.png"), held->texture());
}

TEST_F(TextureCacheTest, AssetRootIsJoinedOnce) {
    auto& cache = TextureCache::get();
    cache.setAssetRoot("/data/pics/");
    EXPECT_EQ(cache.fullPath("a.png"), "/data/pics/a.png");
    EXPECT_EQ(cache.fullPath("/abs/b.png"), "/abs/b.png");
    cache.setAssetRoot("");
    EXPECT_EQ(cache.fullPath("a.png"), "a.png");
}

// A picture from a file keeps no copy of its pixels: after a lost context it
// is read again, so it shows what the file holds then.
TEST_F(TextureCacheTest, ContextLossReadsPicturesAgainFromTheirFiles) {
    writePng("sea.png", solidImage(4, 4, 0x336699ffu));
    writePng("gone.png", solidImage(4, 4, 0x336699ffu));
    auto sea = Sprite::create("sea.png"), gone = Sprite::create("gone.png");
    for (Sprite* s : {sea.get(), gone.get()}) s->setAnchorPoint(Vec2(0, 0));
    writePng("sea.png", solidImage(4, 4, 0x996633ffu));
    std::filesystem::remove(path("gone.png"));

    LogWatch log;
    loseContext();
    auto shown = [](Sprite* s) {
        auto rt = RenderTexture::create(4, 4);
        rt->beginWithClear(0, 0, 0, 0);
        rt->drawNode(s);
        rt->end();
        return rt->readImage().pixel(1, 1);
    };
    EXPECT_EQ(shown(sea.get()), 0x996633ffu);
    EXPECT_EQ(gone->contentSize(), Size(4, 4));
    EXPECT_TRUE(gone->texture()->isPlaceholder());
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"gone.png\""), std::string::npos) << lines[0];
}

TEST_F(TextureCacheTest, TextureMemoryCountsWhatTheGLHolds) {
    writePng("a.png", solidImage(16, 8, 0xffffffffu));
    auto& cache = TextureCache::get();
    const size_t before = Texture::totalResidentBytes();
    {
        auto a = Sprite::create("a.png");
        EXPECT_EQ(Texture::totalResidentBytes() - before, 16u * 8 * 4);
        cache.removeUnusedTextures();
        EXPECT_EQ(Texture::totalResidentBytes() - before, 16u * 8 * 4) << "still shown";
    }
    cache.removeUnusedTextures();
    EXPECT_EQ(Texture::totalResidentBytes(), before);
}

// Pictures wanted next are decoded ahead: the picture a later addImage() gets
// is the file as it was then. A new list drops what the last one decoded and
// nobody took, and a broken file still costs one log line and shows the
// placeholder. (The file is rewritten after the decoding, so what shows tells
// which read it came from.)
TEST_F(TextureCacheTest, PicturesWantedNextAreDecodedAheadUntilTheListChanges) {
    auto& cache = TextureCache::get();
    writeBytes("broken.png", "\x89PNG\r\n\x1a\n not really a picture");
    const struct {
        const char* name;
        std::vector<std::string> first, then;  // the lists, one after the other
        bool ahead;                            // the picture shows the file as it was when wanted
    } kCases[] = {
        {"wanted", {"wanted.png"}, {"wanted.png", "other.png"}, true},
        {"dropped", {"dropped.png"}, {"other.png"}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) + ".png";
        writePng(file, solidImage(4, 4, 0xff0000ffu));
        cache.prefetch(c.first);
        DecodeAhead::get().waitAll();
        cache.prefetch(c.then);
        DecodeAhead::get().waitAll();
        writePng(file, solidImage(2, 2, 0x00ff00ffu));
        auto t = cache.addImage(file);
        EXPECT_EQ(t->contentSize(), c.ahead ? Size(4, 4) : Size(2, 2));
    }
    LogWatch log;
    cache.prefetch({"broken.png"});
    DecodeAhead::get().waitAll();
    EXPECT_TRUE(cache.addImage("broken.png")->isPlaceholder());
    EXPECT_EQ(log.lines().size(), 1u);
    cache.prefetch({});
}
