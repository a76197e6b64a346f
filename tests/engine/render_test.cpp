// The GL ES 2 renderer on a real (Mesa) context: what reaches the pixels,
// how quads are batched into draw calls, and what survives a context loss.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "GlFixture.h"
#include "LogWatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Snapshot.h"
#include "engine/scene/Sprite.h"
#include "engine/store/FileWriter.h"

using namespace eng;

namespace {

// 4x4, every pixel different so any flip or shift shows; the bottom-right
// pixel is half transparent to check the premultiplied round trip.
uint32_t knownPixel(int x, int y) {
    if (x == 3 && y == 3) return 0xc8643280u;
    return uint32_t(40 * x + 20) << 24 | uint32_t(40 * y + 20) << 16 | 0xc8ffu;
}
Image knownImage() { return makeImage(4, 4, knownPixel); }

Quad rectQuad(float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    Quad q;
    q.v[0] = {x, y, 0, 1, r, g, b, a};
    q.v[1] = {x + w, y, 1, 1, r, g, b, a};
    q.v[2] = {x, y + h, 0, 0, r, g, b, a};
    q.v[3] = {x + w, y + h, 1, 0, r, g, b, a};
    return q;
}

Image drawIntoCanvas(int w, int h, Node* node) {
    auto rt = RenderTexture::create(w, h);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(node);
    rt->end();
    return rt->readImage();
}

// The known picture placed with its bottom-left corner at (2, 2) in an 8x8
// canvas: picture pixel (x, y) lands on canvas pixel (x + 2, y + 2).
void expectKnownPictureAt2(const Image& canvas) {
    ASSERT_EQ(canvas.width, 8);
    ASSERT_EQ(canvas.height, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            uint32_t want = inside ? knownPixel(x - 2, y - 2) : 0u;
            EXPECT_TRUE(colourNear(canvas.pixel(x, y), want, (want & 0xff) == 0xff ? 0 : 1))
                << "canvas pixel " << x << "," << y;
        }
}

class RenderTest : public GlFixture {
protected:
    Ptr<Sprite> knownSpriteAt2() {
        writePng("known.png", knownImage());
        auto s = Sprite::create("known.png");
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(2, 2);
        return s;
    }
};

}  // namespace

TEST_F(RenderTest, RenderTextureReadsBackExactPixelsUpright) {
    auto sprite = knownSpriteAt2();
    ASSERT_FALSE(sprite->texture()->isPlaceholder());
    expectKnownPictureAt2(drawIntoCanvas(8, 8, sprite.get()));
}

TEST_F(RenderTest, RenderTextureSavesWhatItReadsBack) {
    auto sprite = knownSpriteAt2();
    auto rt = RenderTexture::create(8, 8);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(sprite.get());
    rt->end();
    ASSERT_TRUE(rt->saveToFile(path("saved.png")));
    Image saved;
    std::string error;
    ASSERT_TRUE(saved.load(path("saved.png"), error)) << error;
    EXPECT_EQ(saved.rgba, rt->readImage().rgba);

    LogWatch log;
    EXPECT_FALSE(rt->saveToFile(path("no-such-folder/saved.png")));
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no-such-folder/saved.png"), std::string::npos) << lines[0];
}

// Saved in the background, the picture is upright: with alpha, what the
// canvas reads back (its half-transparent pixel straight again); without,
// what it shows over black.
TEST_F(RenderTest, RenderTextureSavesInTheBackgroundWithAndWithoutAlpha) {
    auto sprite = knownSpriteAt2();
    auto rt = RenderTexture::create(8, 8);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(sprite.get());
    rt->end();
    const Image shown = rt->readImage();
    for (PngChannels channels : {PngChannels::Rgb, PngChannels::Rgba}) {
        const bool alpha = channels == PngChannels::Rgba;
        SCOPED_TRACE(alpha ? "with alpha" : "without alpha");
        rt->saveToFileInBackground(path("background.png"), channels);
        ASSERT_TRUE(FileWriter::get().waitIdle(10));
        EXPECT_EQ(FileWriter::get().records().back().state, FileWriter::Record::State::Done);
        Image saved;
        std::string error;
        ASSERT_TRUE(saved.load(path("background.png"), error)) << error;
        ASSERT_EQ(saved.width, 8);
        ASSERT_EQ(saved.height, 8);
        if (alpha) {
            EXPECT_EQ(saved.rgba, shown.rgba);
            continue;
        }
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                uint32_t p = shown.pixel(x, y), a = p & 0xff;
                auto overBlack = [&](int shift) { return ((p >> shift & 0xff) * a + 127) / 255; };
                uint32_t want = overBlack(24) << 24 | overBlack(16) << 16 | overBlack(8) << 8 | 0xff;
                EXPECT_TRUE(colourNear(saved.pixel(x, y), want, 1)) << "pixel " << x << "," << y;
            }
    }
}

// Drawn into, but nothing could be read back: the context was lost and not
// yet rebuilt, or the framebuffer could not be made (larger than GL takes).
// The save fails with one line and the picture already there stays.
TEST_F(RenderTest, RenderTextureWithNothingToReadSavesNothing) {
    int largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    ASSERT_GT(largest, 0);
    auto sprite = knownSpriteAt2();
    struct Case {
        const char* what;
        int width;
        bool loseContext;
    } cases[] = {{"context lost", 8, true}, {"no framebuffer", largest + 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto rt = RenderTexture::create(c.width, 8);
        if (c.loseContext) newContextNothingRebuilt();
        rt->beginWithClear(0, 0, 0, 0);
        rt->drawNode(sprite.get());
        rt->end();
        EXPECT_FALSE(rt->hasPixels());
        writeBytes("kept.png", "the old picture");
        LogWatch log;
        rt->saveToFileInBackground(path("kept.png"), PngChannels::Rgb);
        ASSERT_TRUE(FileWriter::get().waitIdle(10));
        EXPECT_EQ(FileWriter::get().records().back().state, FileWriter::Record::State::Failed);
        std::vector<std::string> lines;
        for (const std::string& l : log.lines())
            if (l.find("kept.png") != std::string::npos) lines.push_back(l);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("there are no pixels to save"), std::string::npos) << lines[0];
        std::ifstream in(path("kept.png"));
        std::string left((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(left, "the old picture");
        EXPECT_FALSE(rt->saveToFile(path("kept.png")));
        if (c.loseContext) {
            // Once rebuilt the canvas reads back again.
            Texture::rebuildAll();
            RenderTexture::rebuildAll();
            rt->beginWithClear(0, 0, 0, 0);
            rt->drawNode(sprite.get());
            rt->end();
            EXPECT_TRUE(rt->hasPixels());
        }
    }
}

TEST_F(RenderTest, RenderTextureShowsItsCanvasUprightOnScreen) {
    auto sprite = knownSpriteAt2();
    auto rt = RenderTexture::create(8, 8);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(sprite.get());
    rt->end();
    rt->setPosition(14, 14);  // centred: covers scene 10..18 on both axes

    auto& r = Renderer::get();
    r.beginFrame(Color4F{0, 0, 0, 0});
    rt->visit(r, Affine::identity());
    r.endFrame();
    Image screen = ctx_.readPixels();
    Image canvas = rt->readImage();
    // Scene y 18 (the canvas top) is screen row 256 - 18.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_TRUE(colourNear(screen.pixel(10 + x, 238 + y), canvas.pixel(x, y), 1)) << x << "," << y;
}

// A canvas beside its sibling holds it where it lies in their parent, however
// the parent is squeezed on screen; drawn as placed in the world it is squeezed.
TEST_F(RenderTest, CanvasDrawsANodeInItsParentsOwnSpace) {
    auto parent = Node::create();
    parent->setScale(1, 0.5f);
    auto sprite = knownSpriteAt2();
    parent->addChild(sprite);
    auto rt = RenderTexture::create(8, 8);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(sprite.get(), Affine::identity());
    rt->end();
    expectKnownPictureAt2(rt->readImage());

    Image squeezed = drawIntoCanvas(8, 8, sprite.get());
    EXPECT_EQ(squeezed.pixel(2, 8 - 1 - 5), 0u) << "the world's squeeze halves the picture's height";
    EXPECT_NE(squeezed.pixel(2, 8 - 1 - 2), 0u);
}

TEST_F(RenderTest, DrawingIntoACanvasDoesNotDisturbTheFrame) {
    auto& r = Renderer::get();
    r.beginFrame(Color4F{0, 0, 1, 1});
    r.drawQuad(nullptr, rectQuad(0, 0, 10, 10, 255, 0, 0, 255));
    auto rt = RenderTexture::create(4, 4);
    rt->beginWithClear(0, 1, 0, 1);  // flushes the red quad to the screen first
    rt->end();
    r.drawQuad(nullptr, rectQuad(20, 0, 10, 10, 255, 255, 255, 255));  // screen again, screen projection
    r.endFrame();
    Image screen = ctx_.readPixels();
    EXPECT_EQ(screen.pixel(5, 250), 0xff0000ffu);
    EXPECT_EQ(screen.pixel(25, 250), 0xffffffffu);
    EXPECT_EQ(screen.pixel(100, 100), 0x0000ffffu);
    EXPECT_EQ(rt->readImage().pixel(1, 1), 0x00ff00ffu);
}

TEST_F(RenderTest, SpriteColourAndOpacityArePremultiplied) {
    struct Case {
        Color3B color;
        uint8_t opacity;
        uint32_t want;  // read back, straight alpha
        int quads;
    };
    const Case cases[] = {
        {{255, 255, 255}, 255, 0xffffffffu, 1},
        {{255, 128, 0}, 255, 0xff8000ffu, 1},
        {{255, 255, 255}, 128, 0xffffff80u, 1},
        {{200, 100, 0}, 128, 0xc8640080u, 1},
        {{255, 255, 255}, 0, 0x00000000u, 0},  // invisible: not even a quad
    };
    writePng("white.png", solidImage(2, 2, 0xffffffffu));
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.opacity));
        auto s = Sprite::create("white.png");
        s->setAnchorPoint(Vec2(0, 0));
        s->setColor(c.color);
        s->setOpacity(c.opacity);
        auto& r = Renderer::get();
        r.beginFrame();
        Image canvas = drawIntoCanvas(2, 2, s.get());
        r.endFrame();
        EXPECT_TRUE(colourNear(canvas.pixel(1, 1), c.want, 2));
        EXPECT_EQ(r.lastFrame().quads, c.quads);
    }
}

// Particles go to the GL as point sprites where they can: each must show
// what its square quad showed, upright, with its colour, from a whole
// picture or one packed in a page.
TEST_F(RenderTest, APointSpriteDrawsWhatItsSquareQuadDraws) {
    Image page = makeImage(8, 8, [](int x, int y) {
        return x >= 2 && x < 6 && y >= 3 && y < 7 ? knownPixel(x - 2, y - 3) : 0xff00ffffu;
    });
    PackedPicture packed;
    packed.x = 2, packed.y = 3, packed.width = packed.height = 4;
    packed.fullWidth = packed.fullHeight = 4;
    Ptr<Texture> whole = Texture::fromImage(knownImage(), "known"), pageTexture = Texture::fromImage(page, "page");
    Ptr<Texture> region = Texture::region(pageTexture, "known in a page", packed);
    struct Case {
        const char* what;
        Texture* texture;
        float x, y, side;
        uint8_t alpha;
    };
    const Case cases[] = {
        {"whole, on pixel edges", whole.get(), 8, 8, 8, 255},
        {"whole, between pixels", whole.get(), 7.3f, 8.6f, 6.6f, 255},
        {"faded", whole.get(), 8, 8, 10, 100},
        {"packed", region.get(), 8.4f, 7.7f, 9, 255},
    };
    auto& r = Renderer::get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float h = c.side / 2;
        const TexturePart& part = c.texture->part();
        Quad q = rectQuad(c.x - h, c.y - h, c.side, c.side, c.alpha, c.alpha, c.alpha, c.alpha);
        for (Vertex& v : q.v) {
            v.u = v.u == 0 ? part.u0 : part.u1;
            v.v = v.v == 0 ? part.v0 : part.v1;
        }
        const uint8_t rgba[4] = {c.alpha, c.alpha, c.alpha, c.alpha};
        Image shown[2];
        for (int asPoint = 0; asPoint < 2; ++asPoint) {
            auto rt = RenderTexture::create(16, 16);
            rt->beginWithClear(0, 0, 0, 1);
            const Vec2 region[4] = {{c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x - h, c.y + h}, {c.x + h, c.y + h}};
            ASSERT_EQ(r.pointsFit(region, c.side), true);
            if (asPoint)
                r.drawPoint(c.texture, Vec2(c.x, c.y), c.side, rgba, Blend::Premultiplied);
            else
                r.drawQuad(c.texture, q);
            rt->end();
            shown[asPoint] = rt->readImage();
        }
        int worst = 0, differ = 0;
        for (size_t i = 0; i < shown[0].rgba.size(); ++i) {
            int d = std::abs(int(shown[0].rgba[i]) - int(shown[1].rgba[i]));
            worst = std::max(worst, d);
            differ += d > 0;
        }
        EXPECT_LE(worst, 3) << differ << " channels differ";
        EXPECT_NE(shown[1].pixel(int(c.x), int(c.y)), 0x000000ffu) << "nothing drawn";
    }
}

// A point whose centre leaves the target vanishes whole, and a point is
// square in pixels: otherwise the quads stay.
TEST_F(RenderTest, PointsOnlyWhereTheyDrawTheSameAsQuads) {
    auto& r = Renderer::get();
    struct Case {
        const char* what;
        float sceneW, sceneH;  // onto the 256 x 256 pixels
        float x0, y0, x1, y1, side;
        bool fit;
    };
    const Case cases[] = {
        {"inside", 256, 256, 10, 10, 200, 200, 20, true},
        {"touching the edges", 256, 256, 0, 0, 256, 256, 20, true},
        {"over the left edge", 256, 256, -1, 10, 200, 200, 20, false},
        {"over the top edge", 256, 256, 10, 10, 200, 257, 20, false},
        {"larger than the GL's points", 256, 256, 0, 0, 256, 256, 1e6f, false},
        {"pixels twice as high as wide", 256, 128, 10, 10, 100, 100, 20, false},
        {"twice as many pixels both ways", 128, 128, 10, 10, 100, 100, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r.setProjection(c.sceneW, c.sceneH);
        const Vec2 region[4] = {{c.x0, c.y0}, {c.x1, c.y0}, {c.x0, c.y1}, {c.x1, c.y1}};
        EXPECT_EQ(r.pointsFit(region, c.side), c.fit);
    }
    r.setProjection(kScreen, kScreen);
}

TEST_F(RenderTest, NullTextureDrawsAPlainColour) {
    auto rt = RenderTexture::create(4, 4);
    rt->beginWithClear(0, 0, 0, 0);
    Renderer::get().drawQuad(nullptr, rectQuad(0, 0, 2, 4, 0, 128, 0, 128));
    rt->end();
    Image img = rt->readImage();
    EXPECT_TRUE(colourNear(img.pixel(0, 0), 0x00ff0080u, 1));
    EXPECT_EQ(img.pixel(3, 0), 0u);
}

TEST_F(RenderTest, QuadsBatchUntilTextureOrBlendChanges) {
    Image img = solidImage(2, 2, 0xffffffffu);
    auto a = Texture::fromImage(img, "a"), b = Texture::fromImage(img, "b");
    const Texture* tex[] = {nullptr, a.get(), b.get()};
    constexpr int kMax = Renderer::kMaxQuadsPerBatch;
    const Blend P = Blend::Premultiplied, A = Blend::Additive;
    struct Run {
        int texture;  // index into tex
        Blend blend;
        int count;
    };
    struct Case {
        const char* name;
        std::vector<Run> runs;
        int drawCalls, quads;
    };
    const Case cases[] = {
        {"one texture", {{1, P, 10}}, 1, 10},
        {"alternating textures", {{1, P, 1}, {2, P, 1}, {1, P, 1}, {2, P, 1}, {1, P, 1}, {2, P, 1}}, 6, 6},
        {"blend change", {{1, P, 3}, {1, A, 2}, {1, P, 3}}, 3, 8},
        {"plain colour quads", {{0, P, 5}}, 1, 5},
        {"plain colour then texture", {{0, P, 2}, {1, P, 2}}, 2, 4},
        {"exactly one full batch", {{1, P, kMax}}, 1, kMax},
        {"one more than a batch", {{1, P, kMax + 1}}, 2, kMax + 1},
        {"nothing", {}, 0, 0},
    };
    auto& r = Renderer::get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r.beginFrame();
        EXPECT_EQ(r.currentFrame().drawCalls, 0);
        for (const Run& run : c.runs)
            for (int i = 0; i < run.count; ++i) r.drawQuad(tex[run.texture], rectQuad(0, 0, 1, 1, 9, 9, 9, 9), run.blend);
        r.endFrame();
        EXPECT_EQ(r.lastFrame().drawCalls, c.drawCalls);
        EXPECT_EQ(r.lastFrame().quads, c.quads);
    }
}

TEST_F(RenderTest, SpritesSharingAPictureAreOneDrawCallAndEachBatchUsesItsOwnTexture) {
    writePng("red.png", solidImage(1, 1, 0xff0000ffu));
    writePng("blue.png", solidImage(1, 1, 0x0000ffffu));
    const int n = 12;
    auto& r = Renderer::get();
    for (bool alternate : {false, true}) {
        SCOPED_TRACE(alternate ? "alternating" : "shared");
        auto root = Node::create();
        for (int i = 0; i < n; ++i) {
            auto s = Sprite::create(alternate && i % 2 ? "blue.png" : "red.png");
            s->setAnchorPoint(Vec2(0, 0));
            s->setPosition(float(i), 0);
            root->addChild(s);
        }
        r.beginFrame();
        Image canvas = drawIntoCanvas(n, 1, root.get());
        r.endFrame();
        EXPECT_EQ(r.lastFrame().drawCalls, alternate ? n : 1);
        EXPECT_EQ(r.lastFrame().quads, n);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(canvas.pixel(i, 0), alternate && i % 2 ? 0x0000ffffu : 0xff0000ffu) << i;
    }
}

TEST_F(RenderTest, AdditiveBlendAddsLight) {
    auto rt = RenderTexture::create(2, 2);
    rt->beginWithClear(0.25f, 0, 0, 1);
    Renderer::get().drawQuad(nullptr, rectQuad(0, 0, 2, 2, 64, 0, 0, 0), Blend::Additive);
    rt->end();
    EXPECT_TRUE(colourNear(rt->readImage().pixel(0, 0), 0x800000ffu, 1));
}

// A canvas is not read back after each drawing; going to the background
// (the frame loop stopping) keeps what it holds for the context loss that may follow.
TEST_F(RenderTest, CanvasDrawnBeforeTheBackgroundComesBackAfterContextLoss) {
    auto sprite = knownSpriteAt2();
    auto rt = RenderTexture::create(8, 8);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(sprite.get());
    rt->end();
    Director::get().stopAnimation();
    loseContext();
    Director::get().startAnimation();
    expectKnownPictureAt2(rt->readImage());
}

TEST_F(RenderTest, ContextLossRestoresTexturesAndCanvases) {
    auto sprite = knownSpriteAt2();
    auto rt = RenderTexture::create(8, 8);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(sprite.get());
    rt->end();
    const Image before = rt->readImage();
    expectKnownPictureAt2(before);

    loseContext();

    // The canvas texture got its pixels back: show it and look.
    auto viewer = RenderTexture::create(8, 8);
    rt->setPosition(4, 4);
    viewer->beginWithClear(0, 0, 0, 0);
    viewer->drawNode(rt.get());
    viewer->end();
    expectKnownPictureAt2(viewer->readImage());

    // The cached picture was uploaded again.
    expectKnownPictureAt2(drawIntoCanvas(8, 8, sprite.get()));

    // And the canvas still takes drawing.
    rt->beginWithClear(0, 0, 0, 0);
    rt->end();
    EXPECT_EQ(rt->readImage().pixel(3, 3), 0u);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(sprite.get());
    rt->end();
    expectKnownPictureAt2(rt->readImage());
}

// A texture that goes away after the context was lost, before it was rebuilt.
TEST_F(RenderTest, TextureFromALostContextDoesNotDeleteANewOne) {
    auto stale = Texture::fromImage(solidImage(1, 1, 0xff0000ffu), "stale");
    const unsigned staleName = stale->glName();
    ASSERT_NE(staleName, 0u);
    newContextNothingRebuilt();
    // The new context hands out names from the start again; keep making
    // textures until one has the stale texture's number.
    std::vector<Ptr<Texture>> fresh;
    for (int i = 0; i < 16 && (fresh.empty() || fresh.back()->glName() != staleName); ++i)
        fresh.push_back(Texture::fromImage(solidImage(1, 1, 0x00ff00ffu), "fresh"));
    ASSERT_EQ(fresh.back()->glName(), staleName);
    stale = nullptr;  // must not delete the fresh texture that now has its number

    auto s = Sprite::createWithTexture(fresh.back());
    s->setAnchorPoint(Vec2(0, 0));
    EXPECT_EQ(drawIntoCanvas(1, 1, s.get()).pixel(0, 0), 0x00ff00ffu);
}

TEST_F(RenderTest, SpriteTakesTheSizeOfANewPictureAndKeepsItsPlace) {
    writePng("small.png", solidImage(4, 2, 0xffffffffu));
    writePng("big.png", solidImage(10, 6, 0xffffffffu));
    auto s = Sprite::create("small.png");
    EXPECT_EQ(s->contentSize(), Size(4, 2));
    EXPECT_EQ(s->anchorPoint(), Vec2(0.5f, 0.5f));
    s->setPosition(30, 40);
    s->setScale(2);
    s->setPicture("big.png");
    EXPECT_EQ(s->contentSize(), Size(10, 6));
    EXPECT_EQ(s->position(), Vec2(30, 40));
    EXPECT_EQ(s->scaleX(), 2);
    EXPECT_EQ(s->picture(), "big.png");
    nlohmann::ordered_json fields;
    s->dumpFields(fields);
    EXPECT_EQ(fields["picture"], "big.png");

    // Centred on (30, 40), twice 10x6: covers x 20..40 and y 34..46.
    auto& r = Renderer::get();
    r.beginFrame(Color4F{0, 0, 0, 0});
    s->visit(r, Affine::identity());
    r.endFrame();
    Image screen = ctx_.readPixels();
    EXPECT_EQ(screen.pixel(20, 256 - 46), 0xffffffffu);
    EXPECT_EQ(screen.pixel(39, 256 - 35), 0xffffffffu);
    EXPECT_EQ(screen.pixel(19, 256 - 40), 0u);
    EXPECT_EQ(screen.pixel(40, 256 - 40), 0u);
    EXPECT_EQ(screen.pixel(30, 256 - 47), 0u);
}

// Parked and far-away pictures cost no draw work; one that reaches into the
// target by a single point is still drawn.
TEST_F(RenderTest, QuadsWhollyOutsideTheTargetAreNotDrawn) {
    auto& r = Renderer::get();
    struct Case {
        const char* what;
        float x, y;
        bool drawn;
    };
    const Case cases[] = {
        {"inside", 100, 100, true},          {"parked far right", 10000, 10000, false},
        {"far above", 384, 51200, false},     {"just left of the edge", -10, 100, false},
        {"one point over the left edge", -9, 100, true}, {"below the bottom", 100, -10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r.beginFrame();
        r.drawQuad(nullptr, rectQuad(c.x, c.y, 10, 10, 255, 255, 255, 255));
        r.endFrame();
        EXPECT_EQ(r.lastFrame().quads, c.drawn ? 1 : 0);
        EXPECT_EQ(r.lastFrame().culled, c.drawn ? 0 : 1);
    }
}

// A sprite keeps its quad between frames; every change it depends on must
// still show in the next frame.
TEST_F(RenderTest, KeptQuadFollowsEveryChange) {
    writePng("red.png", solidImage(2, 2, 0xff0000ffu));
    writePng("blue.png", solidImage(2, 2, 0x0000ffffu));
    struct Case {
        const char* what;
        std::function<void(Node& parent, Sprite& s)> change;
        int x, y;       // a canvas pixel to look at
        uint32_t want;  // what it shows after the change
    };
    const Case cases[] = {
        {"unchanged", [](Node&, Sprite&) {}, 1, 1, 0xff0000ffu},
        {"moved", [](Node&, Sprite& s) { s.setPosition(4, 0); }, 5, 1, 0xff0000ffu},
        {"parent moved", [](Node& p, Sprite&) { p.setPosition(0, 4); }, 1, 5, 0xff0000ffu},
        {"parent scaled", [](Node& p, Sprite&) { p.setScale(3); }, 5, 5, 0xff0000ffu},
        {"tinted", [](Node&, Sprite& s) { s.setColor({0, 255, 0}); }, 1, 1, 0x000000ffu},
        {"faded", [](Node&, Sprite& s) { s.setOpacity(128); }, 1, 1, 0xff000080u},
        {"picture swapped", [](Node&, Sprite& s) { s.setPicture("blue.png"); }, 1, 1, 0x0000ffffu},
        {"stretched", [](Node&, Sprite& s) { s.setContentSize(Size(6, 6)); }, 5, 5, 0xff0000ffu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto parent = Node::create();
        auto s = Sprite::create("red.png");
        s->setAnchorPoint(Vec2(0, 0));
        parent->addChild(s);
        drawIntoCanvas(8, 8, parent.get());  // the quad is kept from here
        c.change(*parent, *s);
        // Upright canvas rows: scene y 1 is row 6.
        EXPECT_TRUE(colourNear(drawIntoCanvas(8, 8, parent.get()).pixel(c.x, 7 - c.y), c.want, 1));
    }
}

TEST_F(RenderTest, FillCountsThePixelsDrawnInScreens) {
    auto& r = Renderer::get();
    const float n = float(kScreen);
    struct Case {
        const char* what;
        std::vector<Quad> quads;
        double fill;
    };
    const Case cases[] = {
        {"nothing", {}, 0},
        {"the whole screen", {rectQuad(0, 0, n, n, 9, 9, 9, 9)}, 1},
        {"half of it off the edge", {rectQuad(n / 2, 0, n, n, 9, 9, 9, 9)}, 0.5},
        {"twice over", {rectQuad(0, 0, n, n, 9, 9, 9, 9), rectQuad(0, 0, n, n, 9, 9, 9, 9)}, 2},
        {"a quarter", {rectQuad(10, 10, n / 2, n / 2, 9, 9, 9, 9)}, 0.25},
        {"parked", {rectQuad(10000, 10000, n, n, 9, 9, 9, 9)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r.beginFrame();
        for (const Quad& q : c.quads) r.drawQuad(nullptr, q);
        r.endFrame();
        EXPECT_NEAR(r.lastFrame().fill, c.fill, 1e-6);
    }
    // A canvas counts its own pixels, in shares of the screen.
    r.beginFrame();
    auto rt = RenderTexture::create(kScreen / 2, kScreen / 2);
    rt->beginWithClear(0, 0, 0, 0);
    r.drawQuad(nullptr, rectQuad(0, 0, n / 2, n / 2, 9, 9, 9, 9));
    rt->end();
    r.endFrame();
    EXPECT_NEAR(r.lastFrame().fill, 0.25, 1e-6);
}

// A picture with no see-through pixel, at full opacity, is drawn without
// blending; at any other opacity it still blends.
TEST_F(RenderTest, OpaquePicturesNeedNoBlending) {
    writePng("opaque.png", solidImage(4, 4, 0x336699ffu));
    writePng("glass.png", solidImage(4, 4, 0x33669980u));
    struct Case {
        const char* file;
        uint8_t opacity;
        uint32_t want;  // over a red canvas
    };
    const Case cases[] = {
        {"opaque.png", 255, 0x336699ffu},
        {"opaque.png", 0x80, 0x99334dffu},
        {"glass.png", 255, 0x99334dffu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.opacity));
        auto s = Sprite::create(c.file);
        EXPECT_EQ(s->texture()->isOpaque(), std::string(c.file) == "opaque.png");
        s->setAnchorPoint(Vec2(0, 0));
        s->setOpacity(c.opacity);
        auto rt = RenderTexture::create(4, 4);
        rt->beginWithClear(1, 0, 0, 1);
        rt->drawNode(s.get());
        rt->end();
        EXPECT_TRUE(colourNear(rt->readImage().pixel(1, 1), c.want, 2));
    }
}

TEST_F(RenderTest, AnOpaqueQuadJoinsABlendedBatchOfItsTexture) {
    Image img = solidImage(2, 2, 0xffffffffu);
    auto t = Texture::fromImage(img, "t");
    const Blend P = Blend::Premultiplied, O = Blend::Opaque;
    struct Case {
        const char* what;
        std::vector<Blend> quads;
        int drawCalls;
    };
    const Case cases[] = {
        {"opaque after blended", {P, P, O, P}, 1},
        {"opaque first", {O, O, P}, 2},
        {"opaque only", {O, O, O}, 1},
    };
    auto& r = Renderer::get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r.beginFrame();
        for (Blend b : c.quads) r.drawQuad(t.get(), rectQuad(0, 0, 1, 1, 9, 9, 9, 9), b);
        r.endFrame();
        EXPECT_EQ(r.lastFrame().drawCalls, c.drawCalls);
    }
}

// A flush sends the GPU only the quads that differ from what the same flush
// of the last frame left there, and every quad still shows where it is now.
TEST_F(RenderTest, OnlyChangedQuadsAreUploadedAndAllAreDrawn) {
    Renderer& r = Renderer::get();
    auto rt = RenderTexture::create(8, 8);
    auto frame = [&](float movingX, int quads) {
        r.beginFrame();
        rt->beginWithClear(0, 0, 0, 0);
        r.drawQuad(nullptr, rectQuad(0, 0, 2, 2, 255, 0, 0, 255));
        r.drawQuad(nullptr, rectQuad(movingX, 4, 2, 2, 0, 255, 0, 255));
        if (quads > 2) r.drawQuad(nullptr, rectQuad(6, 6, 2, 2, 0, 0, 255, 255));
        rt->end();
        r.endFrame();
        return rt->readImage();
    };
    const struct {
        float movingX;
        int quads, uploaded;
    } kFrames[] = {
        {0, 3, 3},  // the first frame sends everything
        {0, 3, 0},  // nothing changed
        {3, 3, 1},  // one quad moved
        {3, 2, 0},  // the last one went: fewer quads are drawn, none sent
        {3, 3, 1},  // and back
    };
    for (const auto& f : kFrames) {
        const Image img = frame(f.movingX, f.quads);
        EXPECT_EQ(r.lastFrame().uploaded, f.uploaded) << "moving at " << f.movingX;
        EXPECT_EQ(img.pixel(1, 6), 0xff0000ffu);
        EXPECT_EQ(img.pixel(int(f.movingX) + 1, 2), 0x00ff00ffu);
        EXPECT_EQ(img.pixel(f.movingX == 0 ? 4 : 0, 2), 0u);
        EXPECT_EQ(img.pixel(7, 0), f.quads > 2 ? 0x0000ffffu : 0u);
    }
}

// A snapshot stands its layers in for its canvas for one frame, and only
// where that gives the canvas's pixels: over an opaque background, placed
// pixel for pixel. Once held it keeps the layers as they were, until it is
// taken again.
TEST_F(RenderTest, SnapshotShowsWhatItsCanvasWouldUntilALayerChanges) {
    writePng("ground.png", makeImage(32, 32, [](int x, int y) { return uint32_t(8 * x) << 24 | uint32_t(8 * y) << 16 | 0x40ffu; }));
    writePng("veil.png", makeImage(12, 9, [](int x, int y) { return 0x80204060u + uint32_t(x * 7 + y * 3); }));
    const struct {
        const char* what;
        float parentScale, x;
        bool standsIn;
    } kCases[] = {
        {"pixel for pixel", 1, 16, true},
        {"squeezed with its parent", 0.5f, 16, false},
        {"between pixels", 1, 16.5f, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        auto parent = Node::create();
        parent->setScale(c.parentScale);
        auto holder = Node::create();
        holder->setVisible(false);
        parent->addChild(holder);
        auto ground = Sprite::create("ground.png");
        ground->setPosition(16, 16);
        auto veil = Sprite::create("veil.png");
        veil->setPosition(13.5f, 9);
        veil->setOpacity(200);
        auto other = Sprite::create("veil.png");
        other->setPosition(20, 14);
        other->setRotation(30);
        for (Sprite* s : {ground.get(), veil.get(), other.get()}) holder->addChild(Ptr<Node>(s));
        auto snapshot = Snapshot::create(32, 32);
        snapshot->setPosition(c.x, 16);
        snapshot->setLayers({ground.get(), veil.get(), other.get()});
        parent->addChild(snapshot);

        auto& r = Renderer::get();
        auto frame = [&] {
            r.beginFrame(Color4F{0, 0, 0, 1});
            parent->visit(r, Affine::identity());
            r.endFrame();
            return ctx_.readPixels();
        };
        const Image first = frame();
        EXPECT_EQ(snapshot->held(), !c.standsIn);
        EXPECT_TRUE(first.rgba == frame().rgba) << "the canvas shows other pixels than the layers did";
        EXPECT_TRUE(snapshot->held()) << "the second frame shows the canvas";

        veil->setOpacity(40);
        EXPECT_TRUE(first.rgba == frame().rgba) << "a held snapshot keeps the layers as they were";
        snapshot->retake();
        const Image retaken = frame();
        EXPECT_FALSE(first.rgba == retaken.rgba);
        EXPECT_EQ(snapshot->held(), !c.standsIn);
    }
}
