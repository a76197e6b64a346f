#pragma once
// A notification centre: observers by name, called in the order they were added.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class NotificationCenter {
public:
    static NotificationCenter& get();
    void addObserver(const void* observer, const std::string& name, std::function<void(Ref*)> fn);
    void removeObserver(const void* observer, const std::string& name = "");
    void postNotification(const std::string& name, Ref* object = nullptr);
    // Every name posted since start, in order.
    const std::vector<std::string>& posted() const { return posted_; }

private:
    struct Observer {
        const void* who;
        std::string name;
        std::function<void(Ref*)> fn;
        unsigned long id;  // tells a removed observer from a re-added one
    };
    std::vector<Observer> observers_;
    std::vector<std::string> posted_;
    unsigned long lastId_ = 0;
};

}  // namespace eng
