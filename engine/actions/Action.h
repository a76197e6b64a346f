#pragma once
// Actions change a node over time. Interval actions see t in 0..1; the first
// step after an action starts is at t = 0, so it moves nothing.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/ActionManager.h"

namespace eng {

class Node;
class Texture;

class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }

protected:
    explicit FiniteTimeAction(float d) : duration_(d) {}
    float duration_;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    float elapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float d) : FiniteTimeAction(d > 0 ? d : 0) {}
    float elapsed_ = 0;
    bool firstTick_ = true;
};

class ActionInstant : public FiniteTimeAction {
public:
    void step(float) override { update(1); }
    bool isDone() const override { return true; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}
};

// Moves by (end - start). Moves running together on one node add up: each
// applies its own displacement on top of wherever the others put the node.
class MoveBy : public ActionInterval {
public:
    static Ptr<MoveBy> create(float d, Vec2 delta) { return Ptr<MoveBy>(new MoveBy(d, delta)); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float d, Vec2 delta) : ActionInterval(d), delta_(delta) {}
    Vec2 delta_, start_, previous_;
};

class MoveTo : public MoveBy {
public:
    static Ptr<MoveTo> create(float d, Vec2 end) { return Ptr<MoveTo>(new MoveTo(d, end)); }
    void startWithTarget(Node* target) override;

private:
    MoveTo(float d, Vec2 end) : MoveBy(d, Vec2()), end_(end) {}
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static Ptr<ScaleTo> create(float d, float s) { return Ptr<ScaleTo>(new ScaleTo(d, s, s)); }
    static Ptr<ScaleTo> create(float d, float sx, float sy) { return Ptr<ScaleTo>(new ScaleTo(d, sx, sy)); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float d, float sx, float sy) : ActionInterval(d), endX_(sx), endY_(sy) {}
    float endX_, endY_, startX_ = 1, startY_ = 1;
};

class RotateTo : public ActionInterval {
public:
    static Ptr<RotateTo> create(float d, float degrees) { return Ptr<RotateTo>(new RotateTo(d, degrees)); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float d, float a) : ActionInterval(d), end_(a) {}
    float end_, start_ = 0, diff_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static Ptr<FadeTo> create(float d, uint8_t opacity) { return Ptr<FadeTo>(new FadeTo(d, opacity)); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    FadeTo(float d, uint8_t o) : ActionInterval(d), end_(o) {}
    uint8_t end_, start_ = 255;
};

class DelayTime : public ActionInterval {
public:
    static Ptr<DelayTime> create(float d) { return Ptr<DelayTime>(new DelayTime(d)); }

private:
    explicit DelayTime(float d) : ActionInterval(d) {}
};

class CallFunc : public ActionInstant {
public:
    static Ptr<CallFunc> create(std::function<void()> fn) { return Ptr<CallFunc>(new CallFunc(std::move(fn))); }
    void update(float) override;

private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
    bool called_ = false;
};

// Runs its actions one after the other; the whole takes the sum of their durations.
class Sequence : public ActionInterval {
public:
    static Ptr<Sequence> create(std::initializer_list<Ptr<FiniteTimeAction>> actions);
    static Ptr<Sequence> create(const std::vector<Ptr<FiniteTimeAction>>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Sequence(const std::vector<Ptr<FiniteTimeAction>>& actions);
    std::vector<Ptr<FiniteTimeAction>> actions_;
    std::vector<float> ends_;  // cumulative end time of each action
    int current_ = -1;
};

// Restarts its action each time it ends, carrying the overshoot over.
class RepeatForever : public Action {
public:
    static Ptr<RepeatForever> create(Ptr<ActionInterval> a) { return Ptr<RepeatForever>(new RepeatForever(a)); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(Ptr<ActionInterval> a) : inner_(a) {}
    Ptr<ActionInterval> inner_;
};

// Shows a list of pictures on a sprite, each for the same time.
class Animate : public ActionInterval {
public:
    static Ptr<Animate> create(const std::vector<std::string>& files, float delayPerFrame,
                               bool restoreOriginal = false);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Animate(std::vector<Ptr<Texture>> frames, float delay, bool restore);
    std::vector<Ptr<Texture>> frames_;
    Ptr<Texture> original_;
    bool restore_;
    int shown_ = -1;
};

}  // namespace eng
