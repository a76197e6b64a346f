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
    table_.stepping = true;
    // Targets and actions added while stepping wait for the next frame.
    size_t targets = table_.size();
    for (size_t i = 0; i < targets; ++i) {
        if (table_[i].paused) continue;
        Ptr<Ref> keep(table_[i].target);  // a callback may drop the last reference
        size_t actions = table_[i].items.size();
        for (size_t j = 0; j < actions; ++j) {
            Ptr<Action> a = table_[i].items[j];
            if (!a || table_[i].paused) continue;
            a->step(dt);
            if (a->isDone() && table_[i].items[j] == a) {
                table_[i].items[j] = nullptr;
                a->stop();
            }
        }
    }
    table_.stepping = false;
    table_.compact([](const Ptr<Action>& a) { return !a; });
}

void ActionManager::clear() { table_.clear(); }

}  // namespace eng
