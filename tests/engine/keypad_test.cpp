// The back key: handlers asked in the order they were added, once each, and
// none that an earlier handler removed during the same press (a press that
// leaves a scene drops that scene's layers).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/Keypad.h"

using namespace eng;

namespace {

struct Recorder : KeypadHandler {
    Recorder(char name, std::string& log) : name(name), log(log) {}
    void keyBackClicked() override {
        log += name;
        if (onBack) onBack();
    }
    char name;
    std::string& log;
    std::function<void()> onBack;
};

TEST(KeypadTest, BackReachesHandlersInOrderOnceSkippingOnesRemovedDuringThePress) {
    std::string log;
    Recorder a('a', log), b('b', log), c('c', log);
    KeypadDispatcher keypad;
    keypad.add(&a);
    keypad.add(&b);
    keypad.add(&a);
    keypad.add(&c);
    keypad.backClicked();
    EXPECT_EQ(log, "abc");

    a.onBack = [&] { keypad.remove(&b); };
    log.clear();
    keypad.backClicked();
    EXPECT_EQ(log, "ac");
}

}  // namespace
