#pragma once
// What a node runs over time, as the scene sees it: an action it steps each
// frame until done, and the manager that steps every node's actions. The
// actions themselves (moves, fades, sequences) stand above, in actions/.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/TargetTable.h"

namespace eng {

class Node;

class Action : public Ref, public Counted<Action> {
public:
    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual void update(float /*t*/) {}
    virtual bool isDone() const { return true; }
    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};

// Runs every node's actions each frame; a paused target's actions wait. A
// target is seen through its counted base, enough to keep it alive while its
// actions step; the node starts each action on itself.
class ActionManager {
public:
    static ActionManager& get();
    void add(Ptr<Action> action, Ref* target, bool paused);
    void removeAll(Ref* target);
    // Stops one action that runs on target.
    void remove(const Ref* target, Action* action);
    int count(const Ref* target) const;
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    void update(float dt);
    void clear();

private:
    TargetTable<Ptr<Action>> table_;
};

}  // namespace eng
