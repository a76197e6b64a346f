#include "engine/scene/ActionManager.h"

#include <algorithm>

namespace eng {

ActionManager& ActionManager::get() {
    static auto* m = new ActionManager;  // outlives every node, even at exit
    return *m;
}

ActionManager::Entry* ActionManager::find(const Ref* target) {
    for (auto& e : entries_)
        if (e.target == target) return &e;
    return nullptr;
}

const ActionManager::Entry* ActionManager::find(const Ref* target) const {
    for (auto& e : entries_)
        if (e.target == target) return &e;
    return nullptr;
}

void ActionManager::add(Ptr<Action> action, Ref* target, bool paused) {
    Entry* e = find(target);
    if (!e) {
        entries_.push_back({target, {}, paused});
        e = &entries_.back();
    }
    e->actions.push_back(action);
}

// Removal leaves an empty slot while the manager is stepping; update() compacts.
void ActionManager::removeAll(Ref* target) {
    Entry* e = find(target);
    if (!e) return;
    auto actions = e->actions;
    for (auto& a : e->actions) a = nullptr;
    for (auto& a : actions)
        if (a) a->stop();
    if (!updating_) entries_.erase(entries_.begin() + (e - entries_.data()));
}

void ActionManager::remove(const Ref* target, Action* action) {
    if (!action) return;
    Entry* e = find(target);
    if (!e) return;
    for (auto& a : e->actions) {
        if (a.get() == action) {
            Ptr<Action> keep = a;
            a = nullptr;
            keep->stop();
            break;
        }
    }
}

int ActionManager::count(const Ref* target) const {
    const Entry* e = find(target);
    if (!e) return 0;
    return int(std::count_if(e->actions.begin(), e->actions.end(), [](auto& a) { return bool(a); }));
}

void ActionManager::pauseTarget(Ref* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Ref* target) {
    if (Entry* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Targets and actions added while stepping wait for the next frame.
    size_t targets = entries_.size();
    for (size_t i = 0; i < targets; ++i) {
        if (entries_[i].paused) continue;
        Ptr<Ref> keep(entries_[i].target);  // a callback may drop the last reference
        size_t actions = entries_[i].actions.size();
        for (size_t j = 0; j < actions; ++j) {
            Ptr<Action> a = entries_[i].actions[j];
            if (!a || entries_[i].paused) continue;
            a->step(dt);
            if (a->isDone() && entries_[i].actions[j] == a) {
                entries_[i].actions[j] = nullptr;
                a->stop();
            }
        }
    }
    updating_ = false;
    for (auto& e : entries_)
        e.actions.erase(std::remove(e.actions.begin(), e.actions.end(), nullptr), e.actions.end());
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e.actions.empty(); }),
                   entries_.end());
}

void ActionManager::clear() { entries_.clear(); }

}  // namespace eng
