/*
 * Holds each target's actions in one table entry and steps them on every update(). An action that
 * finishes or is removed has its slot emptied first and is stopped afterwards, so a stop() that
 * calls back into the manager no longer finds it there. Pausing works on the whole entry of a
 * target, not on single actions.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

namespace eng {

ActionManager& ActionManager::get() {
    static auto* m = new ActionManager;  // outlives every node, even at exit
    return *m;
}

void ActionManager::add(Ptr<Action> action, Ref* target, bool paused) {
    table_.findOrAdd(target, paused).items.push_back(action);
}

// Removal leaves an empty slot while the manager is stepping; update() compacts.
void ActionManager::removeAll(Ref* target) {
    auto* e = table_.find(target);
    if (!e) return;
    auto actions = e->items;
    for (auto& a : e->items) a = nullptr;
    for (auto& a : actions)
        if (a) a->stop();
    table_.erase(table_.find(target));  // a stopped action may have added to the table
}

void ActionManager::remove(const Ref* target, Action* action) {
    if (!action) return;
    auto* e = table_.find(target);
    if (!e) return;
    for (auto& a : e->items) {
        if (a.get() == action) {
            // The slot may hold the last reference; this copy keeps the action alive through
            // stop().
            Ptr<Action> keep = a;
            a = nullptr;
            keep->stop();
            break;
        }
    }
}

int ActionManager::count(const Ref* target) const {
    const auto* e = table_.find(target);
    if (!e) return 0;
    return int(std::count_if(e->items.begin(), e->items.end(), [](auto& a) { return bool(a); }));
}

void ActionManager::pauseTarget(Ref* target) { table_.setPaused(target, true); }

void ActionManager::resumeTarget(Ref* target) { table_.setPaused(target, false); }

void ActionManager::update(float dt) {
    table_.step(
        [dt](auto at) {
            Ptr<Action> a = at();
            if (!a) return;
            a->step(dt);
            // The step may have removed this action already, so the slot is read again through
            // at(), and the action is stopped here only if the slot still holds it.
            if (a->isDone() && at() == a) {
                at() = nullptr;
                a->stop();
            }
        },
        [](const Ptr<Action>& a) { return !a; });
}

void ActionManager::clear() { table_.clear(); }

}  // namespace eng
