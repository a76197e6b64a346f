#pragma once
// Timers per target node: every frame, at an interval, or once after a delay.
// A paused target keeps its timers but they do not advance.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    static Scheduler& get();

    void schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    std::vector<std::string> keys(const Node* target) const;

    // A live timer as the state dump shows it.
    struct TimerInfo {
        std::string key;
        bool everyFrame;     // interval 0, repeating
        bool once;           // no further runs after the next
        double secondsLeft;  // until the next run
    };
    std::vector<TimerInfo> timers(const Node* target) const;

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
    struct Entry {
        Node* target;
        std::vector<Timer> timers;
        bool paused;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    // In the order targets were first scheduled, so runs repeat exactly.
    std::vector<Entry> entries_;
    bool updating_ = false;
};

}  // namespace eng
