#pragma once
// The back key and the handlers it reaches, in the order they were added.
#include <vector>

namespace eng {

class KeypadHandler {
public:
    virtual ~KeypadHandler() = default;
    virtual void keyBackClicked() = 0;
};

class KeypadDispatcher {
public:
    void add(KeypadHandler* h);
    void remove(KeypadHandler* h);
    void removeAll() { handlers_.clear(); }
    // A handler that an earlier one removes during the same press is not asked.
    void backClicked();

private:
    std::vector<KeypadHandler*> handlers_;
};

}  // namespace eng
