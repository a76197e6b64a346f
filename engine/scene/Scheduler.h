#pragma once
// Timers per target node: every frame, at an interval, or once after a delay.
// A paused target keeps its timers but they do not advance. A target is seen
// through its counted base, enough to keep it alive while its callbacks run.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/TargetTable.h"

namespace eng {

class Scheduler {
public:
    static Scheduler& get();

    // A repeat count that never runs out.
    static constexpr unsigned kRepeatForever = 0xfffffffeu;

    void schedule(Ref* target, const std::string& key, std::function<void(float)> fn, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(Ref* target, const std::string& key);
    void unscheduleAll(Ref* target);
    bool isScheduled(const Ref* target, const std::string& key) const;
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    std::vector<std::string> keys(const Ref* target) const;

    // A live timer as the state dump shows it.
    struct TimerInfo {
        std::string key;
        bool everyFrame;     // interval 0, repeating
        bool once;           // no further runs after the next
        double secondsLeft;  // until the next run
    };
    std::vector<TimerInfo> timers(const Ref* target) const;

    void update(float dt);
    void clear();

private:
    struct Timer {
        std::string key;
        std::function<void(float)> fn;
        double interval, delay, elapsed;
        unsigned repeat, runs;
        bool waiting, dead;
    };
    TargetTable<Timer> table_;
};

}  // namespace eng
