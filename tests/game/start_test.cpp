// What the game says at once when it cannot start as asked: a folder of
// assets that is missing or empty (it would otherwise run on placeholders),
// and a window with no display to show it (it would otherwise run unseen).
// And what a window's terminal shows: the faults, and every line only when
// asked.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>
#include <string>

#include "Harness.h"

namespace {

using harness::within;

std::string quote(const std::string& s) { return "'" + s + "'"; }

struct StartCase {
    const char* name;
    const char* assets;  // under the test's folder; empty: the built assets
    bool window;         // no --headless, and no display
    int exitCode;
    const char* says;    // in the one line on stderr
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class Start : public testing::TestWithParam<StartCase> {};

TEST_P(Start, FailsAtOnceSayingWhy) {
    const StartCase& c = GetParam();
    const std::string work = harness::tempDir(), err = work + "/err.txt";
    std::filesystem::create_directories(work + "/empty");
    std::ofstream(work + "/script.txt") << "frames 2\n";
    std::string assets = *c.assets ? work + "/" + c.assets : "";
    std::string cmd = "unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER; timeout 30 " + quote(CORVELLA_BINARY) +
                      (c.window ? "" : " --headless --script " + quote(work + "/script.txt")) + " --data-dir " +
                      quote(work + "/data") + " --analytics-endpoint none" +
                      (assets.empty() ? "" : " --assets " + quote(assets)) + " 2>" + quote(err) + " >/dev/null";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << harness::readFile(err);  // 124 would be timeout's
    const std::string text = harness::readFile(err);
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    if (!assets.empty()) {
        EXPECT_NE(text.find("\"" + assets + "\""), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, Start,
    testing::Values(StartCase{"a missing assets folder", "nowhere", false, 2, "does not exist"},
                    StartCase{"an empty assets folder", "empty", false, 2, "is empty"},
                    StartCase{"an empty assets folder for a window", "empty", true, 2, "is empty"},
                    StartCase{"a window without a display", "", true, 1, "there is no display"}));

// A data folder that cannot be made is a fault the terminal shows; the
// game's own chatter (its Java calls here) only with --verbose. The verbose
// run ends once the chatter has come; the quiet one is given three times as
// long to show it, then ends. One SIGTERM each: a second one would end the
// game at once, as a player's second Ctrl-C does.
TEST(WindowTerminal, ShowsWarningsAndEveryLineOnlyWhenVerbose) {
    const std::string work = harness::tempDir();
    std::ofstream(work + "/file") << "not a folder\n";
    const std::string data = work + "/file/data";
    double chatterSeconds = 0;
    for (bool verbose : {true, false}) {
        const std::string err = work + (verbose ? "/verbose.txt" : "/quiet.txt");
        auto started = std::chrono::steady_clock::now();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(errFd, 2);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            execl(CORVELLA_BINARY, CORVELLA_BINARY, "--data-dir", data.c_str(), "--analytics-endpoint", "none",
                  verbose ? "--verbose" : static_cast<char*>(nullptr), static_cast<char*>(nullptr));
            _exit(127);
        }
        auto chatter = [&] { return harness::readFile(err).find("corvella: java: ") != std::string::npos; };
        if (verbose) {
            EXPECT_TRUE(within(60, chatter)) << harness::readFile(err);
            chatterSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        } else {
            within(3 * chatterSeconds + 1, chatter);
        }
        kill(pid, SIGTERM);
        int status = 0;
        bool ended = within(30, [&] { return waitpid(pid, &status, WNOHANG) == pid; });
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        const std::string text = harness::readFile(err);
        ASSERT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
        EXPECT_NE(text.find("corvella: cannot create the data folder"), std::string::npos) << text;
        EXPECT_EQ(chatter(), verbose) << text;
    }
}

}  // namespace
