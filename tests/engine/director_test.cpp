// Scene switching through the frame loop: a scene covered by a pushed scene
// holds still and takes no touches, comes back where it was when the cover is
// popped, and a replaced scene's actions and timers are gone for good.
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "StageFixture.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "LogWatch.h"

#include <limits>

using namespace eng;

namespace {

class DirectorTest : public GlFixture {
protected:
    void TearDown() override {
        Director::get().end();
        GlFixture::TearDown();
    }

    struct Stage {
        Ptr<Scene> scene;
        Ptr<Node> mover;
        int ticks = 0;
    };
    // A scene whose one node moves by `delta` over a second and counts frames.
    std::unique_ptr<Stage> makeStage(Vec2 delta) {
        auto s = std::make_unique<Stage>();
        s->scene = Scene::create();
        s->mover = Node::create();
        s->scene->addChild(s->mover);
        Stage* raw = s.get();
        s->mover->schedule("tick", [raw](float) { ++raw->ticks; });
        s->mover->runAction(MoveBy::create(1, delta));
        return s;
    }

    static void loop(int n) {
        for (int i = 0; i < n; ++i) Director::get().mainLoop(kEighth);
    }
};

TEST_F(DirectorTest, PushedSceneHoldsTheOneBelowAndPopResumesIt) {
    auto& d = Director::get();
    auto below = makeStage({100, 0});
    d.runWithScene(below->scene);
    loop(5);  // the first step is at t = 0
    ASSERT_EQ(d.runningScene(), below->scene.get());
    EXPECT_NEAR(below->mover->position().x, 50, 1e-4);
    EXPECT_EQ(below->ticks, 5);

    auto cover = makeStage({0, 100});
    d.pushScene(cover->scene);
    EXPECT_EQ(d.runningScene(), below->scene.get()) << "switches wait for the next frame";
    loop(9);
    EXPECT_EQ(d.runningScene(), cover->scene.get());
    EXPECT_EQ(d.sceneStack().size(), 2u);
    EXPECT_NEAR(cover->mover->position().y, 100, 1e-4);
    EXPECT_EQ(cover->ticks, 9);
    EXPECT_NEAR(below->mover->position().x, 50, 1e-4) << "covered scene moved";
    EXPECT_EQ(below->ticks, 5) << "covered scene's timer ran";
    EXPECT_FALSE(below->mover->isRunning());
    EXPECT_EQ(below->mover->numberOfRunningActions(), 1);
    EXPECT_TRUE(below->mover->isScheduled("tick"));

    d.popScene();
    EXPECT_EQ(d.runningScene(), cover->scene.get());
    loop(1);
    EXPECT_EQ(d.runningScene(), below->scene.get());
    EXPECT_EQ(d.sceneStack().size(), 1u);
    EXPECT_NEAR(below->mover->position().x, 62.5f, 1e-4) << "resumes from where it was";
    EXPECT_EQ(below->ticks, 6);
    loop(3);
    EXPECT_NEAR(below->mover->position().x, 100, 1e-4);
    EXPECT_EQ(below->mover->numberOfRunningActions(), 0);

    // The popped scene was cleaned up.
    EXPECT_FALSE(cover->mover->isRunning());
    EXPECT_FALSE(cover->mover->isScheduled("tick"));
    EXPECT_EQ(cover->ticks, 9);
}

TEST_F(DirectorTest, ReplaceDiscardsTheReplacedScenesActions) {
    auto& d = Director::get();
    auto old = makeStage({100, 0});
    d.runWithScene(old->scene);
    loop(3);
    auto next = makeStage({0, 100});
    d.replaceScene(next->scene);
    loop(1);
    EXPECT_EQ(d.runningScene(), next->scene.get());
    EXPECT_EQ(d.sceneStack().size(), 1u);
    EXPECT_EQ(old->mover->numberOfRunningActions(), 0);
    EXPECT_FALSE(old->mover->isScheduled("tick"));
    Vec2 left = old->mover->position();

    // Even shown again, the replaced scene's old actions do not come back.
    d.replaceScene(old->scene);
    loop(8);
    EXPECT_EQ(old->mover->position(), left);
    EXPECT_EQ(old->ticks, 3);
}

// A switch asked for in the middle of a frame lets that frame finish on the
// old scene: its timers still run after the action that asked.
TEST_F(DirectorTest, SwitchRequestedMidFrameTakesEffectNextFrame) {
    auto& d = Director::get();
    auto first = makeStage({100, 0});
    auto second = makeStage({0, 100});
    d.runWithScene(first->scene);
    loop(1);
    first->mover->runAction(CallFunc::create([&] { d.replaceScene(second->scene); }));
    loop(1);
    EXPECT_EQ(d.runningScene(), first->scene.get());
    EXPECT_EQ(first->ticks, 2);
    EXPECT_EQ(second->ticks, 0);
    loop(1);
    EXPECT_EQ(d.runningScene(), second->scene.get());
    EXPECT_EQ(first->ticks, 2);
    EXPECT_EQ(second->ticks, 1);
}

TEST_F(DirectorTest, StoppedLoopDoesNotAdvance) {
    auto& d = Director::get();
    auto s = makeStage({100, 0});
    d.runWithScene(s->scene);
    loop(2);
    d.stopAnimation();
    loop(5);
    EXPECT_EQ(s->ticks, 2);
    d.startAnimation();
    loop(1);
    EXPECT_EQ(s->ticks, 3);
}

struct TouchLayer : Layer {
    int began = 0;
    void touchesBegan(const TouchSet& t) override { began += int(t.size()); }
};

TEST_F(DirectorTest, CoveredSceneTakesNoTouches) {
    auto& d = Director::get();
    auto below = Scene::create();
    auto layer = make<TouchLayer>();
    layer->init();
    layer->setTouchEnabled(true);
    below->addChild(layer);
    d.runWithScene(below);
    loop(1);

    auto tap = [&](int id) {
        d.handleTouches(TouchPhase::Began, {id}, {Vec2(100, 100)});
        d.handleTouches(TouchPhase::Ended, {id}, {Vec2(100, 100)});
    };
    tap(1);
    EXPECT_EQ(layer->began, 1);

    d.pushScene(Scene::create());
    loop(1);
    tap(2);
    EXPECT_EQ(layer->began, 1);

    d.popScene();
    loop(1);
    tap(3);
    EXPECT_EQ(layer->began, 2);
}

struct BackKeyLayer : TouchLayer {
    int backs = 0;
    void keyBackClicked() override { ++backs; }
};

// Once a switch is asked for, the leaving scene takes no more touches or back
// keys; a finger that went up meanwhile can come down again on the new scene.
TEST_F(DirectorTest, LeavingSceneTakesNoInput) {
    auto& d = Director::get();
    auto makeScene = [](Ptr<BackKeyLayer>& layer) {
        auto scene = Scene::create();
        layer = make<BackKeyLayer>();
        layer->init();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        scene->addChild(layer);
        return scene;
    };
    Ptr<BackKeyLayer> old, next;
    d.runWithScene(makeScene(old));
    loop(1);
    d.handleTouches(TouchPhase::Began, {1}, {Vec2(100, 100)});
    EXPECT_EQ(old->began, 1);

    d.replaceScene(makeScene(next));
    d.handleTouches(TouchPhase::Ended, {1}, {Vec2(100, 100)});
    d.handleTouches(TouchPhase::Began, {2}, {Vec2(100, 100)});
    d.handleBackKey();
    EXPECT_EQ(old->began, 1);
    EXPECT_EQ(old->backs, 0);

    loop(1);
    d.handleTouches(TouchPhase::Began, {1}, {Vec2(100, 100)});
    d.handleBackKey();
    EXPECT_EQ(next->began, 1);
    EXPECT_EQ(next->backs, 1);
}

struct PointLayer : Layer {
    std::vector<std::pair<char, Vec2>> seen;  // 'b', 'm' or 'e' and the point
    void touchesBegan(const TouchSet& t) override { seen.push_back({'b', t.front()->location()}); }
    void touchesMoved(const TouchSet& t) override { seen.push_back({'m', t.front()->location()}); }
    void touchesEnded(const TouchSet& t) override { seen.push_back({'e', t.front()->location()}); }
};

// A point that is not a number, or that stops being one once the frame's
// pixels become design points, never reaches a scene: a touch does not begin
// or move there, and one that ends there ends where it last was.
TEST_F(DirectorTest, NonFiniteTouchPointsAreDroppedWithALogLine) {
    GLView view;  // 8 design points to a pixel: the largest float overflows
    view.setFrameSize(128, 128);
    view.setDesignResolutionSize(1024, 1024, ResolutionPolicy::ExactFit);
    auto& d = Director::get();
    d.setOpenGLView(&view);
    auto scene = Scene::create();
    auto layer = make<PointLayer>();
    layer->init();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    d.runWithScene(scene);
    loop(1);

    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float huge = std::numeric_limits<float>::max();
    LogWatch log;
    for (Vec2 bad : {Vec2(nan, 10), Vec2(10, inf), Vec2(-inf, 10), Vec2(huge, 10)}) {
        d.handleTouches(TouchPhase::Began, {1}, {bad});
        d.handleTouches(TouchPhase::Began, {2}, {Vec2(10, 10)});
        d.handleTouches(TouchPhase::Moved, {2}, {bad});
        d.handleTouches(TouchPhase::Ended, {2}, {bad});
        d.handleTouches(TouchPhase::Ended, {1}, {Vec2(10, 10)});
    }
    ASSERT_EQ(layer->seen.size(), 8u);
    for (size_t i = 0; i < layer->seen.size(); ++i) {
        EXPECT_EQ(layer->seen[i].first, i % 2 ? 'e' : 'b') << i;
        EXPECT_EQ(layer->seen[i].second, Vec2(80, 1024 - 80)) << i;
    }
    size_t dropped = 0;
    for (const std::string& line : log.lines()) dropped += line.find("touch at a point that is not a number") != std::string::npos;
    EXPECT_EQ(dropped, 1u) << "one line in a frame, however many bad points it had";
    d.setOpenGLView(nullptr);
}

// A paced platform runs the step the time since the last frame asks for: none
// while it is too early, and no more than four frames' worth after a stall.
TEST(PacedStep, TooEarlyWaitsAndAStallIsClamped) {
    using platform::kFrameStep;
    using platform::pacedStep;
    const struct {
        double elapsed;
        float step;
    } cases[] = {
        {0, 0},
        {kFrameStep * 0.5, 0},
        {kFrameStep - 0.001, float(kFrameStep - 0.001)},  // a refresh a little early still draws
        {kFrameStep, kFrameStep},
        {kFrameStep * 2.5, float(kFrameStep * 2.5)},
        {kFrameStep * 4, kFrameStep * 4},
        {3600, kFrameStep * 4},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(pacedStep(c.elapsed), c.step) << c.elapsed;
}

}  // namespace
