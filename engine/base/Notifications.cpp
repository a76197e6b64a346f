#include "engine/base/Notifications.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

NotificationCenter& NotificationCenter::get() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name, std::function<void(Ref*)> fn) {
    observers_.push_back({observer, name, std::move(fn), ++lastId_});
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const Observer& o) {
                                        return o.who == observer && (name.empty() || o.name == name);
                                    }),
                     observers_.end());
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    appendToRecord(posted_, std::string(name));
    // Handlers may add or remove observers, themselves included, so walk a
    // copy; one removed by an earlier handler of this post is skipped, as its
    // owner may be gone already.
    std::vector<Observer> targets;
    for (const Observer& o : observers_)
        if (o.name == name) targets.push_back(o);
    for (const Observer& o : targets) {
        bool stillThere = std::any_of(observers_.begin(), observers_.end(),
                                      [&](const Observer& cur) { return cur.id == o.id; });
        if (stillThere) o.fn(object);
    }
}

}  // namespace eng
