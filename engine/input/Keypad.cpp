/*
 * Keeps back-key handlers without duplicates and passes each press to them in order.
 */
#include "engine/input/Keypad.h"

#include <algorithm>

namespace eng {

void KeypadDispatcher::add(KeypadHandler* h) {
    if (std::find(handlers_.begin(), handlers_.end(), h) == handlers_.end()) handlers_.push_back(h);
}

void KeypadDispatcher::remove(KeypadHandler* h) {
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), h), handlers_.end());
}

void KeypadDispatcher::backClicked() {
    // Walks a copy, as a handler may change the list; one added meanwhile waits.
    for (KeypadHandler* h : std::vector<KeypadHandler*>(handlers_))
        if (std::find(handlers_.begin(), handlers_.end(), h) != handlers_.end()) h->keyBackClicked();
}

}  // namespace eng
