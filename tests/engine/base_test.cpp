// The log, message boxes, notifications and the Java bridge stand-in.
#include <gtest/gtest.h>

#include <thread>

#include "LogWatch.h"
#include "engine/base/JavaBridge.h"
#include "engine/base/Log.h"
#include "engine/base/Notifications.h"

namespace {

// The 5000-character text would show a fixed-size format buffer cutting it off, and the empty
// message must still count as a line.
TEST(Log, KeepsLinesOfAnyLengthExactlyAsFormatted) {
    LogWatch watch;
    std::string longText(5000, 'w');
    eng::setLogEcho(false);
    eng::log("score %d of %s", 42, "pearls");
    eng::log("%s|end", longText.c_str());
    eng::log("%s", "");
    // Echo is a global setting, so it is restored before the ASSERT, which leaves the test at once
    // on failure.
    eng::setLogEcho(true);
    auto lines = watch.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "score 42 of pearls");
    EXPECT_EQ(lines[1], longText + "|end");
    EXPECT_EQ(lines[2], "");
}

TEST(Log, DropsTheOldestLinesWhenFull) {
    eng::setLogEcho(false);
    // Half as much again as the limit, so lines from earlier tests are pushed out as well and only
    // "flood" lines can remain.
    const size_t total = eng::kLogLineLimit + eng::kLogLineLimit / 2;
    for (size_t i = 0; i < total; ++i) eng::log("flood %zu", i);
    eng::setLogEcho(true);
    const auto& lines = eng::logLines();
    EXPECT_LE(lines.size(), eng::kLogLineLimit);
    // The log may drop old lines in blocks, so any size from half the limit to the full limit
    // passes.
    EXPECT_GE(lines.size(), eng::kLogLineLimit / 2);
    EXPECT_EQ(lines.back(), "flood " + std::to_string(total - 1));
    // What is kept is the newest stretch, in order.
    size_t first = total - lines.size();
    // The numbers run without gaps up to total - 1, so the size gives the first one: with 1500
    // logged and 800 kept, it is 700.
    EXPECT_EQ(lines.front(), "flood " + std::to_string(first));
}

TEST(Log, LinesFromAWorkerThreadAreKeptWhole) {
    LogWatch watch;
    eng::setLogEcho(false);
    std::thread worker([] {
        for (int i = 0; i < 2000; ++i) eng::log("worker %d", i);
    });
    for (int i = 0; i < 2000; ++i) eng::log("main %d", i);
    // Reading starts only after the join, when all of the worker's lines are in.
    worker.join();
    eng::setLogEcho(true);
    auto lines = watch.lines();
    ASSERT_EQ(lines.size(), 4000u);
    int worker_seen = 0;
    for (const auto& l : lines) {
        // The two threads may interleave in any way, but the worker's own lines must keep their
        // order. rfind with position 0 tests for a prefix.
        if (l.rfind("worker ", 0) == 0) EXPECT_EQ(l, "worker " + std::to_string(worker_seen++));
        else EXPECT_EQ(l.rfind("main ", 0), 0u) << l;
    }
    EXPECT_EQ(worker_seen, 2000);
}

TEST(Log, MessageBoxIsRecordedAndHandedToThePresenter) {
    std::vector<eng::MessageBox> shown;
    eng::setMessageBoxPresenter([&](const eng::MessageBox& b) { shown.push_back(b); });
    // The record is global and may hold boxes from other tests, so only its growth is checked.
    size_t before = eng::messageBoxes().size();
    eng::messageBox("The spa is closed.", "Sorry");
    // The presenter refers to the local vector, so it must be gone before the test ends. The next
    // box is then recorded without being shown.
    eng::setMessageBoxPresenter(nullptr);
    eng::messageBox("Nobody shows this.", "Quiet");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Sorry");
    EXPECT_EQ(shown[0].message, "The spa is closed.");
    ASSERT_EQ(eng::messageBoxes().size(), before + 2);
    EXPECT_EQ(eng::messageBoxes().back().title, "Quiet");
}

class Notifications : public ::testing::Test {
protected:
    eng::NotificationCenter center;  // a fresh one; the shared one is the game's
    std::vector<std::string> calls;
    int a = 0, b = 0, c = 0;  // observers are identified by address
};

// Posting a name without observers calls nothing but is still recorded.
TEST_F(Notifications, CallsObserversOfTheNameInOrderAndRecordsPosts) {
    center.addObserver(&a, "tap", [&](eng::Ref*) { calls.push_back("a"); });
    center.addObserver(&b, "other", [&](eng::Ref*) { calls.push_back("b"); });
    center.addObserver(&c, "tap", [&](eng::Ref*) { calls.push_back("c"); });
    center.postNotification("tap");
    center.postNotification("nobody");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(center.posted(), (std::vector<std::string>{"tap", "nobody"}));
}

// In the first post a removes itself and b, then c runs and adds a2, which has to wait. The second
// post therefore calls c and then a2, in order of registration.
TEST_F(Notifications, ObserversMayRemoveThemselvesOrOthersDuringAPost) {
    center.addObserver(&a, "tap", [&](eng::Ref*) {
        calls.push_back("a");
        center.removeObserver(&a);  // itself
        // This still uses the handler's captures after it has removed itself, so the center must
        // keep a running handler alive until it returns.
        center.removeObserver(&b, "tap");
    });
    center.addObserver(&b, "tap", [&](eng::Ref*) { calls.push_back("b"); });
    center.addObserver(&c, "tap", [&](eng::Ref*) {
        calls.push_back("c");
        center.addObserver(&a, "tap", [&](eng::Ref*) { calls.push_back("a2"); });
    });
    center.postNotification("tap");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"})) << "b was removed before its turn; a2 came too late";
    calls.clear();
    center.postNotification("tap");
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "a2"}));
}

TEST_F(Notifications, RemovingByNameLeavesTheObserversOtherNames) {
    center.addObserver(&a, "tap", [&](eng::Ref*) { calls.push_back("tap"); });
    center.addObserver(&a, "swipe", [&](eng::Ref*) { calls.push_back("swipe"); });
    // With a name, only that registration goes; the call without one further down removes whatever
    // the observer has left.
    center.removeObserver(&a, "tap");
    center.postNotification("tap");
    center.postNotification("swipe");
    center.removeObserver(&a);
    center.postNotification("swipe");
    EXPECT_EQ(calls, (std::vector<std::string>{"swipe"}));
}

TEST(JavaBridge, HostsCanBeSwappedAndTheRecorderLogsEachCall) {
    eng::RecordingJavaHost mine;
    eng::setJavaHost(&mine);
    LogWatch watch;
    eng::javaHost().callStatic("org/example/Ads", "showBanner", "()V", true);
    EXPECT_EQ(mine.calls(), (std::vector<std::string>{"showBanner"}));
    ASSERT_EQ(watch.lines().size(), 1u);
    // The log line joins class, method and signature, while calls() keeps the bare method name.
    EXPECT_EQ(watch.lines()[0], "java: org/example/Ads.showBanner()V");
    // Null selects the built-in host again, so the bridge no longer points at the local one when
    // it is destroyed.
    eng::setJavaHost(nullptr);
    EXPECT_NE(&eng::javaHost(), &mine);
    EXPECT_NE(dynamic_cast<eng::RecordingJavaHost*>(&eng::javaHost()), nullptr) << "back to the default recorder";
}

}  // namespace
