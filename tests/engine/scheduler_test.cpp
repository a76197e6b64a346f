// Timers of nodes: every frame, at an interval, a number of times, once after
// a delay; changed from inside their own callbacks; held while off the stage.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "StageFixture.h"

using namespace eng;

namespace {

class SchedulerTest : public StageFixture {
protected:
    // Runs `n` frames and returns the frame numbers (from 1) on which the
    // timer fired; `fired` counts calls made through record().
    std::vector<int> runFrames(int n, float dt) {
        std::vector<int> out;
        for (int i = 1; i <= n; ++i) {
            int before = fired_;
            frame(dt);
            if (fired_ != before) out.push_back(i);
        }
        return out;
    }
    std::function<void(float)> record() {
        return [this](float dt) {
            ++fired_;
            args_.push_back(dt);
        };
    }
    int fired_ = 0, ticks_ = 0;
    std::vector<float> args_;
};

struct TimerCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    float dt;
    int frames;
    std::vector<int> firesOn;
};

void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

const TimerCase kTimerCases[] = {
    {"EveryFrame", 0, Node::kRepeatForever, 0, kSixtieth, 4, {1, 2, 3, 4}},
    {"EveryFrameAfterADelay", 0, Node::kRepeatForever, 0.25f, kEighth, 5, {2, 3, 4, 5}},
    {"Interval", 0.25f, Node::kRepeatForever, 0, kEighth, 8, {2, 4, 6, 8}},
    {"IntervalInSixtieths", 0.5f, Node::kRepeatForever, 0, kSixtieth, 95, {30, 60, 90}},
    {"ThreeTimesInAll", 0.25f, 2, 0, kEighth, 12, {2, 4, 6}},
    {"ThreeTimesAfterADelay", 0.25f, 2, 0.5f, kEighth, 12, {4, 6, 8}},
    {"OnceAfterHalfASecondOfSixtieths", 0, 0, 0.5f, kSixtieth, 120, {30}},
    {"OnceAfterOneSecondOfSixtieths", 0, 0, 1.0f, kSixtieth, 120, {60}},
};

class TimerFires : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerFires, OnTheFramesItNames) {
    const TimerCase& c = GetParam();
    auto node = addNode();
    node->schedule("t", record(), c.interval, c.repeat, c.delay);
    EXPECT_EQ(runFrames(c.frames, c.dt), c.firesOn);
    bool finite = c.repeat != Node::kRepeatForever;
    EXPECT_EQ(node->isScheduled("t"), !finite);
}

INSTANTIATE_TEST_SUITE_P(Timers, TimerFires, ::testing::ValuesIn(kTimerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, CallbackGetsTheTimeSinceItLastRan) {
    auto node = addNode();
    node->schedule("frame", record());
    node->schedule("interval", record(), 0.25f);
    node->scheduleOnce("once", record(), 0.5f);
    frames(4, kEighth);
    // frame 1..4 each frame; interval on 2 and 4; once on 4.
    ASSERT_EQ(args_.size(), 7u);
    std::vector<float> want = {kEighth, kEighth, 0.25f, kEighth, kEighth, 0.25f, 0.5f};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(args_[i], want[i]) << i;
}

TEST_F(SchedulerTest, ScheduleOnceViaHelperFiresOnceOnFrameThirty) {
    auto node = addNode();
    node->scheduleOnce("later", record(), 0.5f);
    EXPECT_EQ(runFrames(29, kSixtieth), std::vector<int>{});
    EXPECT_TRUE(node->isScheduled("later"));
    EXPECT_EQ(runFrames(1, kSixtieth), std::vector<int>{1});
    EXPECT_FALSE(node->isScheduled("later"));
    frames(200, kSixtieth);
    EXPECT_EQ(fired_, 1);
}

TEST_F(SchedulerTest, UnschedulingItselfInsideTheCallback) {
    auto node = addNode();
    Node* raw = node.get();
    int calls = 0;
    node->schedule("self", [&](float) {
        if (++calls == 3) raw->unschedule("self");
    });
    frames(10, kSixtieth);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(node->isScheduled("self"));
}

// A timer unscheduled by an earlier one in the same frame does not run in it.
TEST_F(SchedulerTest, UnschedulingALaterTimerInsideACallback) {
    auto node = addNode();
    Node* raw = node.get();
    int later = 0;
    node->scheduleOnce("first", [raw](float) { raw->unschedule("second"); }, 0.25f);
    node->schedule("second", [&](float) { ++later; });
    frames(6, kEighth);
    EXPECT_EQ(later, 1);  // frame 1 only: frame 2 unschedules it first
}

TEST_F(SchedulerTest, UnscheduleAllInsideACallback) {
    auto node = addNode();
    Node* raw = node.get();
    int a = 0, b = 0;
    node->schedule("a", [&](float) {
        if (++a == 2) raw->unscheduleAll();
    });
    node->schedule("b", [&](float) { ++b; });
    frames(6, kEighth);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(node->isScheduled("a"));
    EXPECT_FALSE(node->isScheduled("b"));
}

TEST_F(SchedulerTest, ReschedulingAKeyReplacesItsTimer) {
    auto node = addNode();
    int oldCalls = 0;
    node->schedule("k", [&](float) { ++oldCalls; });
    node->schedule("k", record(), 0.25f);
    EXPECT_EQ(Scheduler::get().keys(node.get()), std::vector<std::string>{"k"});
    EXPECT_EQ(runFrames(4, kEighth), (std::vector<int>{2, 4}));
    EXPECT_EQ(oldCalls, 0);
}

// A one-shot timer that books itself again: a chain with a fresh delay each time.
TEST_F(SchedulerTest, ReschedulingTheSameKeyFromItsOwnCallback) {
    auto node = addNode();
    Node* raw = node.get();
    std::function<void(float)> again = [&](float) {
        ++fired_;
        if (fired_ < 3) raw->scheduleOnce("chain", again, 0.25f);
    };
    node->scheduleOnce("chain", again, 0.25f);
    EXPECT_EQ(runFrames(10, kEighth), (std::vector<int>{2, 4, 6}));
    EXPECT_FALSE(node->isScheduled("chain"));
}

// An every-frame timer rescheduled from its callback runs once a frame, not twice.
TEST_F(SchedulerTest, ReschedulingAnEveryFrameTimerFromItsCallback) {
    auto node = addNode();
    Node* raw = node.get();
    std::function<void(float)> tick = [&](float) {
        ++fired_;
        raw->schedule("tick", tick);
    };
    node->schedule("tick", tick);
    frames(5, kEighth);
    EXPECT_EQ(fired_, 5);
}

TEST_F(SchedulerTest, HeldWhileOffTheStage) {
    auto node = Node::create();
    node->scheduleOnce("later", record(), 0.5f);
    node->schedule("tick", [&](float) { ++ticks_; });
    frames(100, kSixtieth);  // never on the stage
    EXPECT_EQ(fired_, 0);
    EXPECT_EQ(ticks_, 0);

    root_->addChild(node);
    frames(10, kSixtieth);
    EXPECT_EQ(ticks_, 10);
    node->removeFromParent(false);  // off the stage, kept for later
    frames(100, kSixtieth);
    EXPECT_EQ(ticks_, 10);
    EXPECT_EQ(fired_, 0);
    EXPECT_TRUE(node->isScheduled("later"));

    root_->addChild(node);
    frames(19, kSixtieth);
    EXPECT_EQ(fired_, 0);
    frame(kSixtieth);  // the 30th frame on the stage
    EXPECT_EQ(fired_, 1);
    EXPECT_EQ(ticks_, 30);
}

TEST_F(SchedulerTest, RemovalWithCleanupDropsTheTimers) {
    auto node = addNode();
    node->schedule("tick", [&](float) { ++ticks_; });
    frames(3, kSixtieth);
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick"));
    root_->addChild(node);
    frames(3, kSixtieth);
    EXPECT_EQ(ticks_, 3);
}

// A callback that drops another scheduled node: the dropped node's timers
// must not run afterwards, and nothing may touch it once it is gone.
TEST_F(SchedulerTest, CallbackDropsAnotherScheduledNode) {
    auto first = addNode();
    Node* victim = addNode().get();  // the root holds it
    // The first node's timers run before the victim's.
    first->scheduleOnce("drop", [victim](float) { victim->removeFromParent(); }, 0.25f);
    victim->schedule("tick", [&](float) { ++ticks_; });
    frames(6, kEighth);
    EXPECT_EQ(ticks_, 1);  // frame 1; frame 2 drops it before its turn
    EXPECT_EQ(root_->children().size(), 1u);
}

// Per-frame updates through the node's own update().
TEST_F(SchedulerTest, ScheduleUpdateCallsUpdate) {
    struct Counter : Node {
        int updates = 0;
        float total = 0;
        void update(float dt) override {
            ++updates;
            total += dt;
        }
    };
    auto c = make<Counter>();
    c->scheduleUpdate();
    root_->addChild(c);
    frames(8, kEighth);
    EXPECT_EQ(c->updates, 8);
    EXPECT_FLOAT_EQ(c->total, 1.0f);
}

}  // namespace
