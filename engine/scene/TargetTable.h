#pragma once
// Work kept per target (a node's timers, its actions), in the order targets
// first came, so runs repeat exactly. While a table is being stepped, what is
// removed only leaves an empty slot; compact() drops the slots afterwards.
#include <algorithm>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

template <class Item>
class TargetTable {
public:
    struct Entry {
        Ref* target;
        std::vector<Item> items;
        bool paused;
    };

    Entry* find(const Ref* target) {
        for (auto& e : entries_)
            if (e.target == target) return &e;
        return nullptr;
    }
    const Entry* find(const Ref* target) const { return const_cast<TargetTable*>(this)->find(target); }

    // A target new to the table starts paused or not as its node stands.
    Entry& findOrAdd(Ref* target, bool paused) {
        if (Entry* e = find(target)) return *e;
        entries_.push_back({target, {}, paused});
        return entries_.back();
    }

    void setPaused(Ref* target, bool paused) {
        if (Entry* e = find(target)) e->paused = paused;
    }

    // Drops the whole entry now, unless the table is being stepped.
    void erase(Entry* e) {
        if (e && !stepping) entries_.erase(entries_.begin() + (e - entries_.data()));
    }

    // One step of every item, in order: `stepItem(at)` is given `at()`, the
    // item's place, to be looked up again after anything its callbacks may do
    // (they may add items and targets, which moves them). What is added
    // meanwhile waits for the next step; a target paused meanwhile stops at
    // once. Then the items `gone` names are dropped.
    template <class Step, class Gone>
    void step(Step stepItem, Gone gone) {
        stepping = true;
        const size_t targets = entries_.size();
        for (size_t i = 0; i < targets; ++i) {
            if (entries_[i].paused) continue;
            Ptr<Ref> keep(entries_[i].target);  // a callback may drop the last reference
            const size_t items = entries_[i].items.size();
            for (size_t j = 0; j < items && !entries_[i].paused; ++j)
                stepItem([this, i, j]() -> Item& { return entries_[i].items[j]; });
        }
        stepping = false;
        compact(gone);
    }

    // After a step: drops the items `gone` names, then the targets left with none.
    template <class Gone>
    void compact(Gone gone) {
        for (auto& e : entries_) e.items.erase(std::remove_if(e.items.begin(), e.items.end(), gone), e.items.end());
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e.items.empty(); }),
                       entries_.end());
    }

    size_t size() const { return entries_.size(); }
    Entry& operator[](size_t i) { return entries_[i]; }
    void clear() { entries_.clear(); }

    bool stepping = false;

private:
    std::vector<Entry> entries_;
};

}  // namespace eng
