/*
 * Holds a list of timers for each target and advances them all from update(). Cancelling marks a
 * timer dead rather than removing it on the spot, and the other methods pass over dead timers;
 * update() gives the table a test for them. A timer first waits out its delay, if it has one, and
 * then runs at its interval.
 */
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

void Scheduler::schedule(Ref* target, const std::string& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay, bool paused) {
    auto& e = table_.findOrAdd(target, paused);
    // With no delay the timer starts in its interval phase, so an interval of 0.5 first runs after
    // 0.5 s, and an interval of 0 runs at the next update.
    Timer t{key, std::move(fn), interval, delay, 0, repeat, 0, delay > 0, false};
    for (auto& old : e.items) {
        // A dead timer with the same key is not revived; the new one is added beside it.
        if (old.key == key && !old.dead) {
            old = std::move(t);  // scheduling a key again replaces its timer
            return;
        }
    }
    e.items.push_back(std::move(t));
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    auto* e = table_.find(target);
    if (!e) return;
    for (auto& t : e->items)
        if (t.key == key) t.dead = true;
}

void Scheduler::unscheduleAll(Ref* target) {
    auto* e = table_.find(target);
    if (!e) return;
    // Marked before the entry is erased, so that a timer update() may still reach does not run.
    for (auto& t : e->items) t.dead = true;
    table_.erase(e);
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
    const auto* e = table_.find(target);
    if (!e) return false;
    return std::any_of(e->items.begin(), e->items.end(), [&](auto& t) { return t.key == key && !t.dead; });
}

void Scheduler::pauseTarget(Ref* target) { table_.setPaused(target, true); }

void Scheduler::resumeTarget(Ref* target) { table_.setPaused(target, false); }

std::vector<std::string> Scheduler::keys(const Ref* target) const {
    std::vector<std::string> out;
    if (const auto* e = table_.find(target))
        for (auto& t : e->items)
            if (!t.dead) out.push_back(t.key);
    return out;
}

std::vector<Scheduler::TimerInfo> Scheduler::timers(const Ref* target) const {
    std::vector<TimerInfo> out;
    if (const auto* e = table_.find(target))
        for (auto& t : e->items) {
            if (t.dead) continue;
            // repeat counts the runs after the first: with repeat 2, this turns true once two runs
            // are done and the third is next.
            bool once = t.repeat != kRepeatForever && t.runs >= t.repeat;
            double due = t.waiting ? t.delay : t.interval;
            out.push_back({t.key, !t.waiting && t.interval <= 0 && !once, once, std::max(0.0, due - t.elapsed)});
        }
    return out;
}

// Each timer runs at most once per update, however long dt is. With delay 1, interval 0.5 and
// frames of 0.6 s, the second frame reaches 1.2, runs with 1.2 and carries 0.2 over; the third
// reaches 0.8 and runs again. Later interval runs restart from 0 and drop the excess.
void Scheduler::update(float dt) {
    table_.step(
        [dt](auto at) {
            Timer& t = at();
            if (t.dead) return;
            t.elapsed += dt;
            double due = t.waiting ? t.delay : t.interval;
            if (t.elapsed + kTimeSlack < due) return;
            float arg = t.interval > 0 || t.waiting ? float(t.elapsed) : dt;
            t.elapsed = t.waiting ? t.elapsed - t.delay : 0;
            t.waiting = false;
            bool last = t.repeat != kRepeatForever && t.runs >= t.repeat;
            ++t.runs;
            // Marked before the callback, so that a callback scheduling its own key again gets a
            // fresh timer instead of overwriting a finished one.
            if (last) t.dead = true;
            auto fn = t.fn;  // the callback may reschedule and so overwrite t
            fn(arg);
        },
        [](const Timer& t) { return t.dead; });
}

void Scheduler::clear() { table_.clear(); }

}  // namespace eng
