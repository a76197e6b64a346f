#pragma once
// What a node runs over time, as the scene sees it: an action it steps each
// frame until done, and the manager that steps every node's actions. The
// actions themselves (moves, fades, sequences) stand above, in actions/.
#include <vector>

#include "engine/base/Ref.h"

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

// Runs every node's actions each frame; a paused target's actions wait.
class ActionManager {
public:
    static ActionManager& get();
    void add(Ptr<Action> action, Node* target, bool paused);
    void removeAll(Node* target);
    void remove(Action* action);
    int count(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);
    void clear();

private:
    struct Entry {
        Node* target;
        std::vector<Ptr<Action>> actions;
        bool paused;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    std::vector<Entry> entries_;
    bool updating_ = false;
};

}  // namespace eng
