// Actions stepped by the action manager: moves that run together on one
// node, sequences with instant parts, endless repeats, and the end values of
// the other interval actions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "StageFixture.h"

using namespace eng;

namespace {

class ActionsTest : public StageFixture {};

// ---------------------------------------------------------------------------
// Moves on one node add up.

struct Launch {
    int afterSteps;  // started when this many steps have run
    std::function<Ptr<Action>(Vec2 now)> make;
};
struct Check {
    int step;
    Vec2 pos;
};
struct StackCase {
    const char* name;
    Vec2 start;
    std::vector<Launch> launches;
    std::vector<Check> checks;  // after that many steps of 1/8 s
};

void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }

Launch moveToOffset(int after, float d, Vec2 offset) {
    return {after, [=](Vec2 now) { return Ptr<Action>(MoveTo::create(d, now + offset)); }};
}
Launch moveToPoint(int after, float d, Vec2 end) {
    return {after, [=](Vec2) { return Ptr<Action>(MoveTo::create(d, end)); }};
}
Launch moveBy(int after, float d, Vec2 delta) {
    return {after, [=](Vec2) { return Ptr<Action>(MoveBy::create(d, delta)); }};
}

// Step k of an action started before step s is at t = (k - s - 1) / 8 / d: its
// first step is at t = 0.
const StackCase kStackCases[] = {
    {"SecondStartsHalfway",
     {0, 0},
     {moveToPoint(0, 1, {100, 0}), moveToOffset(5, 1, {100, 0})},
     {{1, {0, 0}}, {5, {50, 0}}, {6, {62.5f, 0}}, {7, {87.5f, 0}}, {9, {137.5f, 0}}, {13, {187.5f, 0}},
      {14, {200, 0}}, {30, {200, 0}}}},
    {"BothTogetherOnDifferentAxes",
     {10, 20},
     {moveToPoint(0, 1, {110, 20}), moveToPoint(0, 1, {10, 70})},
     {{1, {10, 20}}, {5, {60, 45}}, {9, {110, 70}}, {20, {110, 70}}}},
    {"ShorterSecondEndsFirst",
     {0, 0},
     {moveToPoint(0, 1, {100, 0}), moveToOffset(2, 0.5f, {0, -40})},
     {{2, {12.5f, 0}}, {3, {25, 0}}, {5, {50, -20}}, {7, {75, -40}}, {9, {100, -40}}}},
    {"ThreeMovesAtOnce",
     {0, 0},
     {moveBy(0, 1, {80, 0}), moveBy(0, 1, {-20, 0}), moveBy(0, 0.5f, {0, 16})},
     {{3, {15, 8}}, {5, {30, 16}}, {9, {60, 16}}}},
};

class MoveStacking : public ActionsTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(MoveStacking, DisplacementsAddUp) {
    const StackCase& c = GetParam();
    auto node = addNode(c.start);
    int last = c.checks.back().step;
    size_t next = 0;
    for (int step = 1; step <= last; ++step) {
        for (auto& l : c.launches)
            if (l.afterSteps == step - 1) node->runAction(l.make(node->position()));
        frame(kEighth);
        while (next < c.checks.size() && c.checks[next].step == step) {
            Vec2 want = c.checks[next].pos;
            EXPECT_NEAR(node->position().x, want.x, 1e-3) << "after step " << step;
            EXPECT_NEAR(node->position().y, want.y, 1e-3) << "after step " << step;
            ++next;
        }
    }
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveStacking, ::testing::ValuesIn(kStackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionsTest, FirstStepAfterStartMovesNothing) {
    auto node = addNode({10, 20});
    node->runAction(MoveTo::create(1, Vec2(70, 80)));
    frame(0.5f);  // however long the first frame was
    EXPECT_EQ(node->position(), Vec2(10, 20));
    frame(0.5f);
    EXPECT_NEAR(node->position().x, 40, 1e-4);
    EXPECT_NEAR(node->position().y, 50, 1e-4);
}

// Something else placing the node (a drag, say) while a move runs: the move
// keeps its own displacement on top of wherever the node was put.
TEST_F(ActionsTest, MoveCarriesAlongOutsideRepositioning) {
    auto node = addNode({0, 0});
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    frames(5, kEighth);  // t = 0.5
    node->setPosition(node->position() + Vec2(0, 300));
    frames(10, kEighth);
    EXPECT_NEAR(node->position().x, 100, 1e-4);
    EXPECT_NEAR(node->position().y, 300, 1e-4);
}

// ---------------------------------------------------------------------------
// Sequences and repeats.

// The bubble route: up to the top, then straight back to the bottom in no time.
Ptr<Action> bubbleRoute(float x, float d) {
    return RepeatForever::create(
        Sequence::create({MoveTo::create(d, Vec2(x, 1052)), MoveTo::create(0, Vec2(x, -30))}));
}

struct RouteCase {
    const char* name;
    float dt;
    std::vector<std::pair<int, float>> ys;  // y after that many steps
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

// A 2 s climb of 1082 points from -30: y = -30 + 541 * seconds into the round.
const RouteCase kRouteCases[] = {
    {"EighthSteps",
     kEighth,
     {{1, -30}, {9, 511}, {16, 984.375f}, {17, -30}, {18, 37.625f}, {33, -30}, {34, 37.625f}}},
    // 0.75 s steps overshoot the end of each round by 0.25 s, then 0.5 s, ...
    {"OvershootCarriedIntoNextRound", 0.75f, {{1, -30}, {3, 781.5f}, {4, 105.25f}, {6, 916.75f}, {7, 240.5f}}},
    // One step longer than a whole round still lands in the next round.
    {"StepLongerThanRound", 2.5f, {{1, -30}, {2, 240.5f}}},
};

class BubbleRoute : public ActionsTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(BubbleRoute, ClimbsJumpsBackAndCarriesOvershoot) {
    const RouteCase& c = GetParam();
    auto node = addNode({100, -30});
    node->runAction(bubbleRoute(100, 2));
    int step = 0;
    for (auto [at, y] : c.ys) {
        while (step < at) {
            frame(c.dt);
            ++step;
            ASSERT_LE(node->position().y, 1052.001f) << "after step " << step;
            ASSERT_GE(node->position().y, -30.001f) << "after step " << step;
        }
        EXPECT_NEAR(node->position().y, y, 1e-3) << "after step " << step;
        EXPECT_EQ(node->position().x, 100);
    }
    EXPECT_EQ(node->numberOfRunningActions(), 1);
}

INSTANTIATE_TEST_SUITE_P(Sequences, BubbleRoute, ::testing::ValuesIn(kRouteCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CallCase {
    const char* name;
    std::function<Ptr<Action>(int& calls)> make;
    float dt;
    int steps;
    int calls;
};

void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }

Ptr<FiniteTimeAction> counter(int& calls) {
    return CallFunc::create([&calls] { ++calls; });
}

const CallCase kCallCases[] = {
    {"OnceAtTheEndOfEachPass",
     [](int& n) { return Ptr<Action>(RepeatForever::create(Sequence::create({DelayTime::create(0.5f), counter(n)}))); },
     kEighth, 21, 5},  // passes end at steps 5, 9, 13, 17, 21
    {"OnceAtTheStartOfEachPass",
     [](int& n) { return Ptr<Action>(RepeatForever::create(Sequence::create({counter(n), DelayTime::create(0.5f)}))); },
     kEighth, 8, 2},  // steps 1 and 5
    {"StepsCoarserThanPasses",
     [](int& n) { return Ptr<Action>(RepeatForever::create(Sequence::create({DelayTime::create(0.5f), counter(n)}))); },
     0.75f, 4, 4},  // 2.25 s after the first step: passes end at 0.5, 1.0, 1.5 and 2.0
    {"PlainSequenceInOneHugeStep",
     [](int& n) {
         return Ptr<Action>(Sequence::create({MoveBy::create(1, Vec2(5, 0)), counter(n), MoveBy::create(1, Vec2(5, 0))}));
     },
     10, 5, 1},
    {"OnItsOwn", [](int& n) { return Ptr<Action>(counter(n)); }, kEighth, 5, 1},
};

class CallFuncPasses : public ActionsTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallFuncPasses, RunsExactlyOncePerPass) {
    const CallCase& c = GetParam();
    auto node = addNode();
    int calls = 0;
    node->runAction(c.make(calls));
    frames(c.steps, c.dt);
    EXPECT_EQ(calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Sequences, CallFuncPasses, ::testing::ValuesIn(kCallCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every action passed over in one step still runs to its end, in order: the
// call in the middle sees the first move finished and the second not begun.
TEST_F(ActionsTest, SequenceFinishesSkippedActionsInOrder) {
    auto node = addNode({0, 0});
    Vec2 seen(-1, -1);
    node->runAction(Sequence::create({MoveTo::create(1, Vec2(100, 0)), CallFunc::create([&] { seen = node->position(); }),
                                      DelayTime::create(0.5f), MoveTo::create(1, Vec2(100, 100))}));
    frame(kEighth);
    frame(1.75f);  // past the call and the delay, a quarter into the last move
    EXPECT_EQ(seen, Vec2(100, 0));
    EXPECT_NEAR(node->position().y, 25, 1e-4);
    frame(1);
    EXPECT_EQ(node->position(), Vec2(100, 100));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

// ---------------------------------------------------------------------------
// Stopping.

TEST_F(ActionsTest, StopAllActionsFreezesTheNode) {
    auto node = addNode({0, 0});
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    node->runAction(ScaleTo::create(1, 3));
    node->runAction(CallFunc::create([] {}));
    EXPECT_EQ(node->numberOfRunningActions(), 3);
    frames(5, kEighth);
    EXPECT_EQ(node->numberOfRunningActions(), 2);  // the call is done after its step
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    Vec2 at = node->position();
    float scale = node->scaleX();
    frames(10, kEighth);
    EXPECT_EQ(node->position(), at);
    EXPECT_EQ(node->scaleX(), scale);
}

TEST_F(ActionsTest, StopActionStopsOnlyThatOne) {
    auto node = addNode({0, 0});
    Action* x = node->runAction(MoveBy::create(1, Vec2(100, 0)));
    node->runAction(MoveBy::create(1, Vec2(0, 100)));
    frames(5, kEighth);
    node->stopAction(x);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    frames(10, kEighth);
    EXPECT_NEAR(node->position().x, 50, 1e-4);
    EXPECT_NEAR(node->position().y, 100, 1e-4);
}

struct StopInsideCase {
    const char* name;
    // Builds the action; `stop` is what the call inside it does.
    std::function<Ptr<Action>(std::function<void()> stop)> make;
    int steps;
    Vec2 end;
};

void PrintTo(const StopInsideCase& c, std::ostream* os) { *os << c.name; }

const StopInsideCase kStopInsideCases[] = {
    {"ZeroLengthMoveAfterTheCall",
     [](auto stop) { return Ptr<Action>(Sequence::create({CallFunc::create(stop), MoveTo::create(0, Vec2(50, 50))})); },
     3, {0, 0}},
    {"MoveAfterTheCall",
     [](auto stop) {
         return Ptr<Action>(Sequence::create({MoveBy::create(0.25f, Vec2(8, 0)), CallFunc::create(stop),
                                              MoveBy::create(1, Vec2(0, 80))}));
     },
     10, {8, 0}},
    {"CallEndsARepeatedRound",
     [](auto stop) {
         return Ptr<Action>(RepeatForever::create(Sequence::create({MoveBy::create(0.25f, Vec2(8, 0)), CallFunc::create(stop)})));
     },
     10, {8, 0}},
    // The second round's opening call stops it, with time left over from the first.
    {"CallStartsARepeatedRound",
     [](auto stop) {
         auto calls = std::make_shared<int>(0);
         return Ptr<Action>(RepeatForever::create(Sequence::create(
             {CallFunc::create([=] { if (++*calls == 2) stop(); }), MoveBy::create(0.2f, Vec2(8, 0))})));
     },
     10, {8, 0}},
};

class StopFromInside : public ActionsTest, public ::testing::WithParamInterface<StopInsideCase> {};

// A call inside a sequence that stops its own node's actions: nothing after
// it runs, in this step or later ones.
TEST_P(StopFromInside, StopAllActionsFromACall) {
    const StopInsideCase& c = GetParam();
    auto node = addNode({0, 0});
    Node* raw = node.get();
    node->runAction(c.make([raw] { raw->stopAllActions(); }));
    frames(c.steps, kEighth);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_NEAR(node->position().x, c.end.x, 1e-4);
    EXPECT_NEAR(node->position().y, c.end.y, 1e-4);
}

// The same with the node taken off the stage and dropped by the call.
TEST_P(StopFromInside, RemoveFromParentFromACall) {
    const StopInsideCase& c = GetParam();
    auto node = addNode({0, 0});
    Node* raw = node.get();
    node->runAction(c.make([raw] { raw->removeFromParent(); }));
    frames(c.steps, kEighth);
    EXPECT_EQ(node->parent(), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_NEAR(node->position().x, c.end.x, 1e-4);
    EXPECT_NEAR(node->position().y, c.end.y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Sequences, StopFromInside, ::testing::ValuesIn(kStopInsideCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A call that drops another node that has actions of its own: the dropped
// node's actions must not be stepped afterwards.
TEST_F(ActionsTest, CallDropsAnotherNodeWithActions) {
    auto first = addNode();
    Node* victim = addNode().get();  // the root holds it
    int victimSteps = 0;
    // The first node's actions are stepped before the victim's.
    first->runAction(CallFunc::create([victim] { victim->removeFromParent(); }));
    victim->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++victimSteps; })})));
    frames(10, kEighth);
    EXPECT_EQ(victimSteps, 0);
    EXPECT_EQ(root_->children().size(), 1u);
}

// ---------------------------------------------------------------------------
// End values of the other interval actions.

float turn(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }

struct RotateCase {
    float from, to, halfway;  // halfway and the end compared modulo 360
};

void PrintTo(const RotateCase& c, std::ostream* os) { *os << c.from << " to " << c.to; }

class RotateShortWay : public ActionsTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateShortWay, TurnsAtMostHalfARound) {
    const RotateCase& c = GetParam();
    auto node = addNode();
    node->setRotation(c.from);
    node->runAction(RotateTo::create(1, c.to));
    frames(5, kEighth);
    EXPECT_NEAR(turn(node->rotation() + 1e-3f), turn(c.halfway + 1e-3f), 1e-2) << node->rotation();
    frames(5, kEighth);
    EXPECT_NEAR(turn(node->rotation() + 1e-3f), turn(c.to + 1e-3f), 1e-2) << node->rotation();
}

INSTANTIATE_TEST_SUITE_P(Rotations, RotateShortWay,
                         ::testing::Values(RotateCase{0, 90, 45}, RotateCase{10, 350, 0}, RotateCase{350, 10, 0},
                                           RotateCase{-350, 0, 5}, RotateCase{0, 720, 0}, RotateCase{30, -690, 30},
                                           RotateCase{720, 45, 22.5f}, RotateCase{0, 179, 89.5f}));

TEST_F(ActionsTest, ScaleToReachesBothAxes) {
    auto node = addNode();
    node->setScale(1, 2);
    node->runAction(ScaleTo::create(1, 0.5f, 3));
    frames(5, kEighth);
    EXPECT_NEAR(node->scaleX(), 0.75f, 1e-5);
    EXPECT_NEAR(node->scaleY(), 2.5f, 1e-5);
    frames(5, kEighth);
    EXPECT_EQ(node->scaleX(), 0.5f);
    EXPECT_EQ(node->scaleY(), 3.0f);
}

struct FadeCase {
    uint8_t from, to, halfway;
};

void PrintTo(const FadeCase& c, std::ostream* os) { *os << int(c.from) << " to " << int(c.to); }

class FadeValues : public ActionsTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeValues, ReachesItsOpacity) {
    const FadeCase& c = GetParam();
    auto node = addNode();
    node->setOpacity(c.from);
    node->runAction(FadeTo::create(1, c.to));
    frames(5, kEighth);
    EXPECT_EQ(node->opacity(), c.halfway);
    frames(5, kEighth);
    EXPECT_EQ(node->opacity(), c.to);
}

INSTANTIATE_TEST_SUITE_P(Fades, FadeValues,
                         ::testing::Values(FadeCase{255, 0, 128}, FadeCase{0, 200, 100}, FadeCase{100, 100, 100},
                                           FadeCase{0, 255, 128}));

// Actions given to a node off the stage wait for it to enter.
TEST_F(ActionsTest, ActionsWaitForTheStage) {
    auto node = Node::create();
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    frames(20, kEighth);
    EXPECT_EQ(node->position(), Vec2(0, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    root_->addChild(node);
    frames(5, kEighth);
    EXPECT_NEAR(node->position().x, 50, 1e-4);
}

}  // namespace
