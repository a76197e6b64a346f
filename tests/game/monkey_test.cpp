// The monkey through the real binary: a seed replays exactly, and leaving
// out the frames nobody looks at changes nothing that is shown or dumped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "Harness.h"

using harness::json;

namespace {

// The dump and a screenshot after a short monkey run, drawn or not.
struct Outcome {
    json dump;
    std::string screenshot, summary;
};

Outcome monkeyRun(unsigned seed, bool skipDrawing) {
    const std::string dir = harness::tempDir();
    const std::string script = dir + "/script.txt", shot = dir + "/shot.png", dump = dir + "/dump.json";
    std::ofstream(script) << "frames 1\nmonkey " << seed << " 150\nscreenshot " << shot << "\ndump " << dump << "\n";
    std::string cmd = std::string(CORVELLA_BINARY) + " --headless" + (skipDrawing ? " --skip-drawing" : "") +
                      " --script " + script + " --data-dir " + dir + "/data --analytics-endpoint none >/dev/null 2>" +
                      dir + "/err.txt";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << harness::readFile(dir + "/err.txt");
    Outcome o;
    o.dump = json::parse(harness::readFile(dump), nullptr, false);
    o.screenshot = harness::readFile(shot);
    o.summary = harness::readFile(dir + "/err.txt");
    return o;
}

TEST(Monkey, ASeedReplaysExactlyDrawnOrNot) {
    Outcome first = monkeyRun(11, true), again = monkeyRun(11, true), drawn = monkeyRun(11, false);
    ASSERT_TRUE(first.dump.is_object());
    EXPECT_EQ(first.dump, again.dump);
    EXPECT_EQ(first.dump, drawn.dump) << "skipping frames changed the game";
    EXPECT_FALSE(first.screenshot.empty());
    EXPECT_TRUE(first.screenshot == drawn.screenshot) << "skipping frames changed the picture";
    EXPECT_NE(first.summary.find("monkey: seed 11: 150 events"), std::string::npos) << first.summary;

    Outcome other = monkeyRun(12, true);
    EXPECT_NE(other.dump, first.dump) << "another seed played the same events";
}

}  // namespace
