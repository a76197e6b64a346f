#pragma once
// A running root node with no window: whatever is added to it is on the
// stage, so its actions and schedules advance when the test drives time the
// way a frame does (actions first, then timers).
#include <gtest/gtest.h>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

class StageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = eng::Node::create();
        root_->onEnter();
    }

    void TearDown() override {
        root_->onExit();
        root_->cleanup();
        root_->removeAllChildren();
        root_ = nullptr;
        eng::ActionManager::get().clear();
        eng::Scheduler::get().clear();
    }

    // A node on the stage at p.
    eng::Ptr<eng::Node> addNode(eng::Vec2 p = {}) {
        auto n = eng::Node::create();
        n->setPosition(p);
        root_->addChild(n);
        return n;
    }

    static void frame(float dt) {
        eng::ActionManager::get().update(dt);
        eng::Scheduler::get().update(dt);
    }
    static void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) frame(dt);
    }

    eng::Ptr<eng::Node> root_;
};

// Exact binary fractions keep elapsed-time sums exact, so expected positions
// can be written down without tolerance games.
constexpr float kEighth = 0.125f;
constexpr float kSixtieth = 1.0f / 60;
