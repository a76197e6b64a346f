#pragma once
// Collects the log lines written after it was made. It leaves a marker line
// rather than remembering a count, because the log drops old lines when full.
#include <string>
#include <vector>

#include "engine/base/Log.h"

class LogWatch {
public:
    LogWatch() {
        static int made = 0;
        marker_ = "-- test log mark " + std::to_string(++made) + " --";
        eng::setLogEcho(false);
        eng::log("%s", marker_.c_str());
        eng::setLogEcho(true);
    }

    std::vector<std::string> lines() const {
        const auto& all = eng::logLines();
        for (size_t i = all.size(); i-- > 0;)
            if (all[i] == marker_) return {all.begin() + i + 1, all.end()};
        return all;  // the marker was dropped: everything left is newer
    }

private:
    std::string marker_;
};
