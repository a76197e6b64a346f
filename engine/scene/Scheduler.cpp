#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace eng {

// Timers fire when they are within this much of their time, so that sums of
// 1/60 s frames land on the frame a whole-second delay names.
static constexpr double kTimeSlack = 1e-6;

Scheduler& Scheduler::get() {
    static auto* s = new Scheduler;  // outlives every node, even at exit
    return *s;
}

Scheduler::Entry* Scheduler::find(const Ref* target) {
    for (auto& e : entries_)
        if (e.target == target) return &e;
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(const Ref* target) const {
    for (auto& e : entries_)
        if (e.target == target) return &e;
    return nullptr;
}

void Scheduler::schedule(Ref* target, const std::string& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay, bool paused) {
    Entry* e = find(target);
    if (!e) {
        entries_.push_back({target, {}, paused});
        e = &entries_.back();
    }
    Timer t{key, std::move(fn), interval, delay, 0, repeat, 0, delay > 0, false};
    for (auto& old : e->timers) {
        if (old.key == key && !old.dead) {
            old = std::move(t);  // scheduling a key again replaces its timer
            return;
        }
    }
    e->timers.push_back(std::move(t));
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    Entry* e = find(target);
    if (!e) return;
    for (auto& t : e->timers)
        if (t.key == key) t.dead = true;
}

void Scheduler::unscheduleAll(Ref* target) {
    Entry* e = find(target);
    if (!e) return;
    for (auto& t : e->timers) t.dead = true;
    if (!updating_) entries_.erase(entries_.begin() + (e - entries_.data()));
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
    const Entry* e = find(target);
    if (!e) return false;
    return std::any_of(e->timers.begin(), e->timers.end(), [&](auto& t) { return t.key == key && !t.dead; });
}

void Scheduler::pauseTarget(Ref* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (Entry* e = find(target)) e->paused = false;
}

std::vector<std::string> Scheduler::keys(const Ref* target) const {
    std::vector<std::string> out;
    if (const Entry* e = find(target))
        for (auto& t : e->timers)
            if (!t.dead) out.push_back(t.key);
    return out;
}

std::vector<Scheduler::TimerInfo> Scheduler::timers(const Ref* target) const {
    std::vector<TimerInfo> out;
    if (const Entry* e = find(target))
        for (auto& t : e->timers) {
            if (t.dead) continue;
            bool once = t.repeat != kRepeatForever && t.runs >= t.repeat;
            double due = t.waiting ? t.delay : t.interval;
            out.push_back({t.key, !t.waiting && t.interval <= 0 && !once, once, std::max(0.0, due - t.elapsed)});
        }
    return out;
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Timers scheduled while running wait for the next frame.
    size_t targets = entries_.size();
    for (size_t i = 0; i < targets; ++i) {
        if (entries_[i].paused) continue;
        Ptr<Ref> keep(entries_[i].target);  // a callback may drop the last reference
        size_t timers = entries_[i].timers.size();
        for (size_t j = 0; j < timers; ++j) {
            if (entries_[i].paused) break;
            Timer& t = entries_[i].timers[j];
            if (t.dead) continue;
            t.elapsed += dt;
            double due = t.waiting ? t.delay : t.interval;
            if (t.elapsed + kTimeSlack < due) continue;
            float arg = t.interval > 0 || t.waiting ? float(t.elapsed) : dt;
            t.elapsed = t.waiting ? t.elapsed - t.delay : 0;
            t.waiting = false;
            bool last = t.repeat != kRepeatForever && t.runs >= t.repeat;
            ++t.runs;
            if (last) t.dead = true;
            auto fn = t.fn;  // the callback may reschedule and so overwrite t
            fn(arg);
        }
    }
    updating_ = false;
    for (auto& e : entries_)
        e.timers.erase(std::remove_if(e.timers.begin(), e.timers.end(), [](auto& t) { return t.dead; }),
                       e.timers.end());
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e.timers.empty(); }),
                   entries_.end());
}

void Scheduler::clear() { entries_.clear(); }

}  // namespace eng
