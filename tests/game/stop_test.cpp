// SIGTERM and SIGINT stop the game cleanly: the frame loop ends and the
// process exits 0, headless (also while it waits on a script that never
// ends) and in a window (SDL's offscreen video stands in for a display).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "Harness.h"

namespace {

using harness::within;

struct StopCase {
    const char* name;
    int signal;
    bool scriptOnStdin;  // the script is a pipe the test keeps open
    bool window = false;  // the desktop platform instead of the headless driver
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopSignal : public testing::TestWithParam<StopCase> {};

TEST_P(StopSignal, EndsTheRunCleanly) {
    const StopCase& c = GetParam();
    const std::string work = harness::tempDir(), data = work + "/data", err = work + "/err.txt";
    // Ready once the launch has written its settings and, headless, the script its own.
    const std::string start = "setting ready true\n", readyKey = c.window ? "Scale_Ratio" : "ready";
    const std::string script = work + "/script.txt";
    std::ofstream(script) << start << "frames 1000000000\n";

    int toGame[2];
    ASSERT_EQ(pipe(toGame), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(toGame[0], 0);
        close(toGame[1]);
        int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(errFd, 2);
        if (c.window) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            // --verbose: a window's terminal shows only warnings otherwise.
            execl(CORVELLA_BINARY, CORVELLA_BINARY, "--data-dir", data.c_str(), "--analytics-endpoint", "none",
                  "--verbose", static_cast<char*>(nullptr));
        }
        execl(CORVELLA_BINARY, CORVELLA_BINARY, "--headless", "--script", c.scriptOnStdin ? "-" : script.c_str(),
              "--data-dir", data.c_str(), "--analytics-endpoint", "none", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toGame[0]);
    if (c.scriptOnStdin) {
        ASSERT_EQ(write(toGame[1], start.data(), start.size()), ssize_t(start.size()));
    }

    bool ready = within(30, [&] {
        return harness::readFile(data + "/settings.txt").find(readyKey) != std::string::npos;
    });
    EXPECT_TRUE(ready) << harness::readFile(err);
    kill(pid, c.signal);
    int status = 0;
    bool ended = within(10, [&] { return waitpid(pid, &status, WNOHANG) == pid; });
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    close(toGame[1]);
    ASSERT_TRUE(ended) << "the game ignored the signal";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << harness::readFile(err);
    const std::string name = c.signal == SIGTERM ? "SIGTERM" : "SIGINT";
    EXPECT_NE(harness::readFile(err).find("stopping: " + name + " received"), std::string::npos) << harness::readFile(err);
}

INSTANTIATE_TEST_SUITE_P(Platforms, StopSignal,
                         testing::Values(StopCase{"SIGTERM while frames run", SIGTERM, false},
                                         StopCase{"SIGINT while frames run", SIGINT, false},
                                         StopCase{"SIGTERM while the script waits for input", SIGTERM, true},
                                         StopCase{"SIGTERM to the window", SIGTERM, false, true},
                                         StopCase{"SIGINT to the window", SIGINT, false, true}));

}  // namespace
