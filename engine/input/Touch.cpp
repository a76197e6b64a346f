/*
 * Routes each touch event through two lists ordered by priority. Targeted handlers get one touch
 * at a time and must claim it at its start to hear the rest of it; standard handlers then get what
 * was not swallowed, as one set. While a dispatch runs the lists are locked: removing empties a
 * slot, adding goes to a waiting list, and compact settles both at the end. Handlers are held as
 * raw pointers, so each must be removed before it is destroyed.
 */
#include "engine/input/Touch.h"

#include <algorithm>

namespace eng {

namespace {
template <class V, class E>
void insertByPriority(V& list, E entry) {
    // The strict comparison stops at the first larger value, so equals keep their order: a new 0
    // in a list of -1, 0, 5 lands before the 5.
    auto it = std::find_if(list.begin(), list.end(), [&](const E& e) { return e.priority > entry.priority; });
    list.insert(it, std::move(entry));
}
template <class V, class H>
bool contains(const V& list, H* h) {
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.h == h; });
}
}  // namespace

void TouchDispatcher::addStandardHandler(StandardTouchHandler* h, int priority) {
    // The waiting list counts too, so a handler added twice during one dispatch is entered once.
    if (contains(standard_, h) || contains(addStandard_, h)) return;
    if (locked_) addStandard_.push_back({h, priority});
    else insertByPriority(standard_, Standard{h, priority});
}

void TouchDispatcher::addTargetedHandler(TargetedTouchHandler* h, int priority, bool swallows) {
    if (contains(targeted_, h) || contains(addTargeted_, h)) return;
    Targeted t{h, priority, swallows, {}};
    if (locked_) addTargeted_.push_back(std::move(t));
    else insertByPriority(targeted_, std::move(t));
}

// A handler removed in the middle of a dispatch is skipped from then on; its
// slot is compacted away afterwards, so its memory may already be gone.
void TouchDispatcher::removeHandler(StandardTouchHandler* h) {
    for (auto& e : standard_) if (e.h == h) e.h = nullptr;
    addStandard_.erase(std::remove_if(addStandard_.begin(), addStandard_.end(), [&](auto& e) { return e.h == h; }),
                       addStandard_.end());
    if (!locked_) compact();
}

void TouchDispatcher::removeHandler(TargetedTouchHandler* h) {
    for (auto& e : targeted_) if (e.h == h) e.h = nullptr;
    addTargeted_.erase(std::remove_if(addTargeted_.begin(), addTargeted_.end(), [&](auto& e) { return e.h == h; }),
                       addTargeted_.end());
    if (!locked_) compact();
}

void TouchDispatcher::removeAll() {
    for (auto& e : standard_) e.h = nullptr;
    for (auto& e : targeted_) e.h = nullptr;
    addStandard_.clear();
    addTargeted_.clear();
    if (!locked_) compact();
}

void TouchDispatcher::compact() {
    standard_.erase(std::remove_if(standard_.begin(), standard_.end(), [](auto& e) { return !e.h; }), standard_.end());
    targeted_.erase(std::remove_if(targeted_.begin(), targeted_.end(), [](auto& e) { return !e.h; }), targeted_.end());
    // Outside a dispatch the waiting lists are empty, so after a plain removal these loops do
    // nothing.
    for (auto& e : addStandard_) insertByPriority(standard_, e);
    for (auto& e : addTargeted_) insertByPriority(targeted_, std::move(e));
    addStandard_.clear();
    addTargeted_.clear();
}

void TouchDispatcher::dispatch(TouchPhase phase, const TouchSet& touches) {
    locked_ = true;
    TouchSet rest = touches;
    for (size_t i = 0; i < targeted_.size() && !rest.empty(); ++i) {
        // Walks a copy because swallowing a touch erases it from rest inside this loop.
        for (Touch* t : TouchSet(rest)) {
            auto& e = targeted_[i];
            if (!e.h) break;
            bool claimed = false;
            if (phase == TouchPhase::Began) {
                claimed = e.h->touchBegan(t);
                // The slot is read again, as touchBegan may have removed its own handler; a
                // removed one records no claim.
                if (claimed && targeted_[i].h) targeted_[i].claimed.push_back(t);
            } else {
                auto& own = e.claimed;
                auto it = std::find(own.begin(), own.end(), t);
                if (it == own.end()) continue;
                claimed = true;
                // Ended and Cancelled drop the claim before the handler is called; Moved keeps it.
                if (phase != TouchPhase::Moved) own.erase(it);
                if (phase == TouchPhase::Moved) e.h->touchMoved(t);
                else if (phase == TouchPhase::Ended) e.h->touchEnded(t);
                else e.h->touchCancelled(t);
            }
            if (claimed && targeted_[i].swallows) rest.erase(std::find(rest.begin(), rest.end(), t));
        }
    }
    // A touch claimed without swallowing is still in rest, so standard handlers see it as well.
    if (!rest.empty()) {
        for (size_t i = 0; i < standard_.size(); ++i) {
            StandardTouchHandler* h = standard_[i].h;
            if (!h) continue;
            switch (phase) {
                case TouchPhase::Began: h->touchesBegan(rest); break;
                case TouchPhase::Moved: h->touchesMoved(rest); break;
                case TouchPhase::Ended: h->touchesEnded(rest); break;
                case TouchPhase::Cancelled: h->touchesCancelled(rest); break;
            }
        }
    }
    locked_ = false;
    compact();
}

}  // namespace eng
