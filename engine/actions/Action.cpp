/*
 * Turns passing frame time into changes of a node's position, scale, rotation, opacity or picture.
 * For the timed actions, startWithTarget records what the node looks like at that moment, step
 * adds up time and maps it to a fraction t, and update(t) sets the node to the value for t, so an
 * action must be started before it is updated. Sequence and RepeatForever drive other actions:
 * Sequence calls update on its children with fractions taken from its own clock, while
 * RepeatForever steps its inner action. A callback may stop the action that runs it, so both check
 * target_ again after running a child.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace eng {

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    // A zero duration goes straight to t = 1, which also avoids dividing by zero; the clamp keeps
    // a late frame from overshooting the end.
    update(duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->position();
}

// Whatever else moved the node since the last step is carried along, so
// several moves on one node add up.
void MoveBy::update(float t) {
    Vec2 current = target_->position();
    // With a delta of 10, t = 0.5 puts the node at 5. If another move then pushes it to 8, start_
    // shifts by 3, and t = 0.6 gives 3 + 6 = 9.
    start_ += current - previous_;
    Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The displacement is fixed here, so another move running at the same time shifts the landing
    // point away from end_.
    delta_ = end_ - target->position();
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

// Turns the short way round.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->rotation(), 360.0f);
    // From 350 to 10 the plain difference is -340; the remainder is 20, so the node turns on to
    // 370 rather than back.
    diff_ = std::remainder(end_ - start_, 360.0f);  // within half a turn, however far apart
}

void RotateTo::update(float t) { target_->setRotation(start_ + diff_ * t); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->opacity();
}

void FadeTo::update(float t) {
    // Worked out in float because the difference may be negative; 255 to 0 at t = 0.5 gives 127.5,
    // rounded to 128.
    target_->setOpacity(uint8_t(std::lround(start_ + (float(end_) - float(start_)) * t)));
}

void CallFunc::update(float) {
    if (fn_) fn_();
}

Ptr<Sequence> Sequence::create(std::initializer_list<Ptr<FiniteTimeAction>> actions) {
    return create(std::vector<Ptr<FiniteTimeAction>>(actions));
}

Ptr<Sequence> Sequence::create(const std::vector<Ptr<FiniteTimeAction>>& actions) {
    return Ptr<Sequence>(new Sequence(actions));
}

static float totalDuration(const std::vector<Ptr<FiniteTimeAction>>& actions) {
    float d = 0;
    for (auto& a : actions) d += a->duration();
    return d;
}

Sequence::Sequence(const std::vector<Ptr<FiniteTimeAction>>& actions)
    : ActionInterval(totalDuration(actions)), actions_(actions) {
    float end = 0;
    // Durations of 1 and 2 seconds give ends_ = {1, 3}; action i runs from ends_[i - 1] to
    // ends_[i].
    for (auto& a : actions_) ends_.push_back(end += a->duration());
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = -1;
}

void Sequence::stop() {
    // After the last action current_ equals the size, so an action that was already stopped in
    // update is not stopped twice.
    if (current_ >= 0 && current_ < int(actions_.size())) actions_[current_]->stop();
    current_ = -1;
    ActionInterval::stop();
}

// Each action starts when the sequence reaches it, and every action passed
// over in one step still runs to its end, in order.
void Sequence::update(float t) {
    float now = t * duration_;
    int n = int(actions_.size());
    for (int i = std::max(current_, 0); i < n; ++i) {
        float begin = i == 0 ? 0 : ends_[i - 1];
        float end = ends_[i];
        // The t >= 1 test finishes every remaining action even if rounding leaves now just short
        // of the last end.
        bool finishes = t >= 1 || now >= end;
        if (now < begin && !finishes) break;
        if (i != current_) {
            current_ = i;
            actions_[i]->startWithTarget(target_);
        }
        if (finishes) {
            actions_[i]->update(1);
            if (!target_) return;  // a call inside stopped this sequence
            actions_[i]->stop();
            // The next action begins where this one ends; current_ always names a started action.
            current_ = i + 1;
            if (current_ < n) actions_[current_]->startWithTarget(target_);
            continue;
        }
        // Here begin <= now < end, so the divisor is above zero. With ends_ = {1, 3} and now =
        // 1.5, the second action gets 0.25.
        actions_[i]->update((now - begin) / (end - begin));
        break;
    }
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

// The time past the end of one round counts towards the next.
void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (!target_) return;  // a call inside stopped the repeat
    if (inner_->isDone()) {
        float over = inner_->elapsed() - inner_->duration();
        inner_->startWithTarget(target_);
        // This step uses up the first tick, which ignores its dt; without it the overshoot passed
        // next would be lost. A round of 1 second that reached 1.05 thus resumes at 0.05. There is
        // at most one restart per call, so a longer overshoot is worked off over later steps.
        inner_->step(0);
        if (over > 0 && target_) inner_->step(over);
    }
}

Ptr<Animate> Animate::create(const std::vector<std::string>& files, float delay, bool restore) {
    std::vector<Ptr<Texture>> frames;
    for (auto& f : files) frames.push_back(TextureCache::get().addImage(f));
    return Ptr<Animate>(new Animate(std::move(frames), delay, restore));
}

// The base is initialised before the members, so the frame count is read before the vector is
// moved away.
Animate::Animate(std::vector<Ptr<Texture>> frames, float delay, bool restore)
    : ActionInterval(delay * float(frames.size())), frames_(std::move(frames)), restore_(restore) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = -1;
    if (auto* s = dynamic_cast<Sprite*>(target)) original_ = s->texture();
}

void Animate::stop() {
    // Restoring needs target_, so it comes before the base class's stop.
    if (restore_ && original_)
        if (auto* s = dynamic_cast<Sprite*>(target_)) s->setTexture(original_);
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* s = dynamic_cast<Sprite*>(target_);
    if (!s || frames_.empty()) return;
    // Four frames at t = 0.6 give index 2; at t = 1 the product would be 4, one past the end,
    // hence the min.
    int i = std::min(int(frames_.size()) - 1, int(t * float(frames_.size())));
    if (i != shown_) {
        shown_ = i;
        s->setTexture(frames_[i]);
    }
}

}  // namespace eng
