#pragma once
// Where the assets come over a network (the browser), a named set of them
// (what one scene draws, say) may not be at hand yet. Whoever is about to
// use a set asks first, and when it is not at hand waits for the call back
// instead of opening files that are not there. The set names are shared by
// the caller and the platform that fills them in. With no gate installed
// (every platform whose assets are files on disk) every set is at hand.
#include <functional>
#include <string>

namespace eng {

class AssetGate {
public:
    virtual ~AssetGate() = default;
    // True when every file of `set` is at hand, or nobody knows the set.
    virtual bool ready(const std::string& set) = 0;
    // Fetches `set` ahead of everything else and calls `done` once it is at
    // hand, between frames. `done` may never come (the network is gone);
    // the caller must not depend on it to stay consistent.
    virtual void request(const std::string& set, std::function<void()> done) = 0;
};

// The platform installs its gate once; nullptr takes it away.
void setAssetGate(AssetGate* gate);
// The installed gate, or nullptr when every set is always at hand.
AssetGate* assetGate();

}  // namespace eng
