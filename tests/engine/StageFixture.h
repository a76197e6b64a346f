#pragma once
// A running root node with no window: whatever is added to it is on the
// stage, so its actions and schedules advance when the test drives time the
// way a frame does (actions first, then timers).
#include <gtest/gtest.h>

#include <memory>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

// The running root, for fixtures that also derive from another base.
struct Stage {
    eng::Ptr<eng::Node> root = eng::Node::create();
    Stage() { root->onEnter(); }
    ~Stage() {
        root->onExit();
        root->cleanup();
        root->removeAllChildren();
        eng::ActionManager::get().clear();
        eng::Scheduler::get().clear();
    }
};

class StageFixture : public ::testing::Test {
protected:
    void SetUp() override { stage_ = std::make_unique<Stage>(); root_ = stage_->root; }

    void TearDown() override {
        root_ = nullptr;
        stage_.reset();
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

    std::unique_ptr<Stage> stage_;
    eng::Ptr<eng::Node> root_;
};

// Exact binary fractions keep elapsed-time sums exact, so expected positions
// can be written down without tolerance games.
constexpr float kEighth = 0.125f;
constexpr float kSixtieth = 1.0f / 60;
