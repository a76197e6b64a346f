// Particle systems on a real GL context: seeded runs that repeat pixel for
// pixel, the particle count as a hard cap, one quad per live particle in one
// draw call, each preset's blend and drift as they reach the pixels, and
// colours and blend given in place of a preset's.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "GlFixture.h"
#include "LogWatch.h"
#include "StageFixture.h"
#include "engine/fx/Particles.h"
#include "engine/scene/NodeDump.h"

using namespace eng;

namespace {

using Preset = ParticleSystem::Preset;

class ParticlesTest : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        // A soft round dot, as the effects' pictures are.
        writePng("dot.png", makeImage(16, 16, [](int x, int y) {
                     float d = std::hypot(x - 7.5f, y - 7.5f);
                     auto a = uint32_t(std::clamp(1.0f - d / 8.0f, 0.0f, 1.0f) * 255);
                     return 0xffffff00u | a;
                 }));
        stage_ = std::make_unique<Stage>();
        root_ = stage_->root;
    }

    void TearDown() override {
        root_ = nullptr;
        stage_.reset();
        GlFixture::TearDown();
    }

    Ptr<ParticleSystem> addSystem(Preset p, int count, uint32_t seed = 1, Vec2 at = {128, 128}) {
        auto s = ParticleSystem::create(p, count, seed);
        s->setPicture("dot.png");
        s->setPosition(at);
        root_->addChild(s);
        return s;
    }

    static void seconds(float s, float dt = kSixtieth) {
        for (int i = 0, n = int(std::lround(s / dt)); i < n; ++i) Scheduler::get().update(dt);
    }

    Image picture(Node* n, Color4F clear = {0, 0, 0, 1}) {
        auto rt = RenderTexture::create(kScreen, kScreen);
        rt->beginWithClear(clear.r, clear.g, clear.b, clear.a);
        rt->drawNode(n);
        rt->end();
        return rt->readImage();
    }

    std::unique_ptr<Stage> stage_;
    Ptr<Node> root_;
};

struct PresetCase {
    const char* name;
    Preset preset;
};
void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.name; }

class EachPreset : public ParticlesTest, public ::testing::WithParamInterface<PresetCase> {
protected:
    Preset preset() const { return GetParam().preset; }
};

TEST_P(EachPreset, SameSeedRepeatsExactlyAndAnotherSeedDoesNot) {
    auto a = addSystem(preset(), 50, 7);
    auto b = addSystem(preset(), 50, 7);
    auto c = addSystem(preset(), 50, 8);
    seconds(2.5f);
    ASSERT_GT(a->liveParticles(), 0);
    Image ia = picture(a.get()), ib = picture(b.get()), ic = picture(c.get());
    EXPECT_EQ(a->liveParticles(), b->liveParticles());
    EXPECT_TRUE(ia.rgba == ib.rgba) << "same seed drew differently";
    EXPECT_FALSE(ia.rgba == ic.rgba) << "another seed drew the same";
}

TEST_P(EachPreset, ResetStartsTheSameRunAgain) {
    auto s = addSystem(preset(), 30, 3);
    seconds(2);
    Image first = picture(s.get());
    seconds(1);
    s->resetSystem();
    EXPECT_EQ(s->liveParticles(), 0);
    seconds(2);
    EXPECT_TRUE(picture(s.get()).rgba == first.rgba);
}

TEST_P(EachPreset, EmitsTotalOverLifeEachSecondOnlyOnTheStage) {
    auto s = ParticleSystem::create(preset(), 40, 1);  // life 4 s: 10 a second
    s->setPicture("dot.png");
    seconds(1);
    EXPECT_EQ(s->liveParticles(), 0) << "emitted off the stage";
    root_->addChild(s);
    seconds(1);
    EXPECT_GE(s->liveParticles(), 9);
    EXPECT_LE(s->liveParticles(), 10);
    int live = s->liveParticles();
    s->removeFromParent(false);
    seconds(1);
    EXPECT_EQ(s->liveParticles(), live) << "ran off the stage";
    root_->addChild(s);
    seconds(1);
    EXPECT_GE(s->liveParticles(), 19);
    EXPECT_LE(s->liveParticles(), 20);
}

TEST_P(EachPreset, CountIsACap) {
    auto s = addSystem(preset(), 20);
    Scheduler::get().update(10);  // one long frame asks for 50
    EXPECT_EQ(s->liveParticles(), 20);
    int most = 0;
    for (int i = 0; i < 8 * 60; ++i) {
        Scheduler::get().update(kSixtieth);
        most = std::max(most, s->liveParticles());
        ASSERT_LE(s->liveParticles(), 20) << "frame " << i;
    }
    // Full and steady: no burst after the long frame, no running dry.
    EXPECT_GE(s->liveParticles(), 10);
    EXPECT_EQ(most, 20);
}

TEST_P(EachPreset, StoppedSystemDiesOut) {
    auto s = addSystem(preset(), 20);
    seconds(2);
    ASSERT_GT(s->liveParticles(), 0);
    s->stopSystem();
    seconds(5.5f);  // longer than the longest life
    EXPECT_EQ(s->liveParticles(), 0);
}

TEST_P(EachPreset, OneQuadPerLiveParticleInOneDrawCall) {
    auto s = addSystem(preset(), 60);
    auto& r = Renderer::get();
    for (float t : {0.0f, 0.5f, 3.0f}) {
        seconds(t);
        r.beginFrame();
        root_->visit(r, Affine::identity());
        r.endFrame();
        // A particle that has flown wholly off the target is culled, not drawn.
        EXPECT_EQ(r.lastFrame().quads + r.lastFrame().culled, s->liveParticles()) << "after " << t << " s more";
        EXPECT_EQ(r.lastFrame().drawCalls, s->liveParticles() > 0 ? 1 : 0);
    }
}

TEST_P(EachPreset, DumpNamesPicturePresetCountAndBlend) {
    auto s = addSystem(preset(), 33);
    auto j = dumpTree(s.get());
    EXPECT_EQ(j["class"], "ParticleSystem");
    EXPECT_EQ(j["picture"], "dot.png");
    EXPECT_EQ(j["preset"], preset() == Preset::Galaxy ? "galaxy" : "smoke");
    EXPECT_EQ(j["particles"], 33);
    EXPECT_EQ(j["additive"], preset() == Preset::Galaxy);
    s->setAdditive(preset() != Preset::Galaxy);
    EXPECT_EQ(dumpTree(s.get())["additive"], preset() != Preset::Galaxy);
}

INSTANTIATE_TEST_SUITE_P(Particles, EachPreset,
                         ::testing::Values(PresetCase{"Galaxy", Preset::Galaxy}, PresetCase{"Smoke", Preset::Smoke}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// What the presets look like.

// Per channel: how far the picture went above and below the background.
struct Spread {
    int brighter = 0, darker = 0;
};
Spread spread(const Image& img, uint32_t background) {
    Spread s;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            uint32_t p = img.pixel(x, y);
            for (int shift = 8; shift < 32; shift += 8) {
                int d = int((p >> shift) & 0xff) - int((background >> shift) & 0xff);
                s.brighter = std::max(s.brighter, d);
                s.darker = std::max(s.darker, -d);
            }
        }
    return s;
}

// The galaxy glows: added light never darkens what is behind it.
TEST_F(ParticlesTest, GalaxyAddsLight) {
    auto s = addSystem(Preset::Galaxy, 80);
    seconds(3);
    Spread sp = spread(picture(s.get(), {0.5f, 0.5f, 0.5f, 1}), 0x808080ffu);
    EXPECT_GT(sp.brighter, 40);
    EXPECT_LE(sp.darker, 1);
}

// Smoke covers: grey puffs over white show darker.
TEST_F(ParticlesTest, SmokeCoversWhatIsBehind) {
    auto s = addSystem(Preset::Smoke, 40);
    seconds(3);
    Spread sp = spread(picture(s.get(), {1, 1, 1, 1}), 0xffffffffu);
    EXPECT_GT(sp.darker, 20);
}

// Given colours and blend replace the preset's, whatever the motion: opaque
// red covering mid grey lowers green and blue, added red leaves them be.
TEST_F(ParticlesTest, GivenColoursAndBlendReachThePixels) {
    struct Case {
        const char* what;
        Preset preset;
        bool additive;
    };
    const Case cases[] = {
        {"galaxy covering", Preset::Galaxy, false},
        {"galaxy adding", Preset::Galaxy, true},
        {"smoke covering", Preset::Smoke, false},
        {"smoke adding", Preset::Smoke, true},
    };
    const Color4F red{1, 0, 0, 1}, none{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = addSystem(c.preset, 60);
        s->setColours({red, none, red, none});
        s->setAdditive(c.additive);
        seconds(2);
        Image shown = picture(s.get(), {0.5f, 0.5f, 0.5f, 1});
        int redUp = 0, othersDown = 0, othersUp = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) {
                uint32_t p = shown.pixel(x, y);
                int r = int(p >> 24), g = int((p >> 16) & 0xff), b = int((p >> 8) & 0xff);
                redUp = std::max(redUp, r - 0x80);
                othersDown = std::max({othersDown, 0x80 - g, 0x80 - b});
                othersUp = std::max({othersUp, g - 0x80, b - 0x80});
            }
        EXPECT_GT(redUp, 60);
        EXPECT_LE(othersUp, 1) << "a red particle drew green or blue";
        if (c.additive)
            EXPECT_LE(othersDown, 1) << "added light darkened";
        else
            EXPECT_GT(othersDown, 60) << "the particles did not cover the grey";
        s->removeFromParent();
    }
}

// Each particle fades evenly from its start colour to its end colour.
TEST_F(ParticlesTest, ParticlesTurnFromTheStartColourToTheEnd) {
    const Color4F red{1, 0, 0, 1}, blue{0, 0, 1, 1}, none{};
    auto s = addSystem(Preset::Galaxy, 200);  // lives of 3 to 5 s
    s->setColours({red, none, blue, none});
    s->setAdditive(false);
    auto redAndBlue = [&] {
        Image shown = picture(s.get());
        double r = 0, b = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) {
                r += shown.pixel(x, y) >> 24;
                b += (shown.pixel(x, y) >> 8) & 0xff;
            }
        return std::pair(r, b);
    };
    seconds(0.25f);
    auto [youngRed, youngBlue] = redAndBlue();
    EXPECT_GT(youngRed, 10 * youngBlue) << "young particles are not red";
    s->stopSystem();
    seconds(2.5f);  // every particle now past half of its life
    auto [oldRed, oldBlue] = redAndBlue();
    EXPECT_GT(oldBlue, oldRed) << "old particles did not turn blue";
}

// Where the painted light sits, weighted by brightness, in scene space.
Vec2 centroid(const Image& img) {
    double sx = 0, sy = 0, w = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            uint32_t p = img.pixel(x, y);
            double v = double((p >> 24) & 0xff) + double((p >> 16) & 0xff) + double((p >> 8) & 0xff);
            sx += v * x;
            sy += v * (img.height - 1 - y);  // row 0 is the top
            w += v;
        }
    return w > 0 ? Vec2(float(sx / w), float(sy / w)) : Vec2(-1, -1);
}

TEST_F(ParticlesTest, SmokeRisesFromWhereItIs) {
    auto s = addSystem(Preset::Smoke, 40, 1, {128, 60});
    seconds(3);
    Vec2 c = centroid(picture(s.get()));
    EXPECT_GT(c.y, 80) << "smoke did not rise";
    EXPECT_NEAR(c.x, 128, 20);
}

TEST_F(ParticlesTest, GalaxyGathersRoundTheNode) {
    auto s = addSystem(Preset::Galaxy, 80, 1, {100, 140});
    seconds(3);
    Vec2 c = centroid(picture(s.get()));
    EXPECT_NEAR(c.x, 100, 25);
    EXPECT_NEAR(c.y, 140, 25);
}

// Particles live in the node's space: moving the node moves them all.
TEST_F(ParticlesTest, ParticlesFollowTheNode) {
    auto s = addSystem(Preset::Smoke, 40, 1, {100, 80});
    seconds(2);
    Vec2 before = centroid(picture(s.get()));
    s->setPosition(140, 110);
    Vec2 after = centroid(picture(s.get()));
    EXPECT_NEAR(after.x - before.x, 40, 1.5);
    EXPECT_NEAR(after.y - before.y, 30, 1.5);
}

TEST_F(ParticlesTest, OutOfRangeCountLogsOnceAndClamps) {
    struct Case {
        int asked, used;
    };
    for (Case c : {Case{-3, 0}, Case{1000000, 10000}}) {
        LogWatch watch;
        auto s = ParticleSystem::create(Preset::Galaxy, c.asked);
        EXPECT_EQ(s->totalParticles(), c.used);
        EXPECT_EQ(watch.lines().size(), 1u) << c.asked;
    }
    LogWatch watch;
    auto none = addSystem(Preset::Smoke, 0);
    seconds(1);
    EXPECT_EQ(none->liveParticles(), 0);
    EXPECT_TRUE(watch.lines().empty()) << "a count of 0 is allowed";
}

// A system wholly out of view is skipped in one test, its particles counted
// as culled; skipping must never lose one that shows. Its bounds are kept in
// the node's space, so a system moved into view between two updates (as a
// parked one is) draws in that very frame.
TEST_F(ParticlesTest, SkippingSystemsOutOfViewLosesNoneInView) {
    enum Drawn { kNone, kSome, kAll };
    struct Case {
        const char* what;
        Vec2 at;
        float scale;
        Drawn drawn;
    };
    const Case cases[] = {
        {"far above, halved", {128, 51200}, 0.5f, kNone},
        {"far left", {-5000, 128}, 1, kNone},
        {"across the top edge", {128, 256}, 1, kSome},
        {"in the middle, halved", {128, 128}, 0.5f, kAll},
    };
    auto& r = Renderer::get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = addSystem(Preset::Galaxy, 200, 1, {128, 51200});
        s->setScale(c.scale);
        seconds(3);
        s->setPosition(c.at);
        r.beginFrame();
        root_->visit(r, Affine::identity());
        r.endFrame();
        const FrameStats& f = r.lastFrame();
        ASSERT_GT(s->liveParticles(), 100);
        EXPECT_EQ(f.quads + f.culled, s->liveParticles());
        EXPECT_EQ(f.quads == 0, c.drawn == kNone);
        EXPECT_EQ(f.culled == 0, c.drawn == kAll);
        s->removeFromParent();
    }
}

TEST_F(ParticlesTest, WithoutAPictureDrawsASoftWhiteDot) {
    for (Preset preset : {Preset::Galaxy, Preset::Smoke}) {
        auto s = ParticleSystem::create(preset, 30, 1);
        s->setPosition(128, 128);
        root_->addChild(s);
        seconds(2);
        Image shown = picture(s.get());
        uint32_t brightest = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) brightest = std::max(brightest, shown.pixel(x, y) >> 8);
        EXPECT_GT(brightest, 0x202020u) << "nothing drawn";
        EXPECT_EQ(dumpTree(s.get())["picture"], "(soft dot)");
        s->removeFromParent();
    }
}

}  // namespace
