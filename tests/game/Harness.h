#pragma once
// Runs the real game binary headless on a script and reads back its state
// dump. Each run gets a fresh data folder unless one is given. Frames are
// drawn only where a screenshot or dump shows them (--skip-drawing), which
// changes nothing a test sees and spares Mesa rasterising the rest.
#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace harness {

using json = nlohmann::ordered_json;

struct Run {
    int exitCode = -1;
    json dump;           // the last `dump` of the script (the harness appends one)
    std::string stdoutText, stderrText;
    std::string dataDir;
};

struct RunOptions {
    std::string dataDir;                      // empty: a new temporary folder
    std::string analytics = "none";           // --analytics-endpoint
    std::vector<std::string> extraArgs = {};  // after the harness's own options, so they win
    std::string shellSetup = {};              // shell commands run before the game, such as "ulimit -f 64"
    std::string cwd = {};                     // empty: the test's own
};

// Appends "dump <file>" to the script, runs it and parses that dump.
Run run(const std::string& script, const RunOptions& options = {});

std::string tempDir();
// The whole file; empty when it cannot be read.
std::string readFile(const std::string& path);

// Polls `done` until it holds or `seconds` have passed; whether it held.
template <class F>
bool within(double seconds, F done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The game running headless on a script it reads line by line from a pipe,
// so a test can act on it between lines (change its limits, kill it).
class Live {
public:
    // `beforeExec` runs in the child, just before the game starts.
    explicit Live(const std::string& dataDir, void (*beforeExec)() = nullptr);
    ~Live();
    pid_t pid() const { return pid_; }
    void send(const std::string& lines);
    // Sends "dump FILE" and waits (up to `seconds`) until the dump can be read whole.
    json dump(double seconds = 30);
    // Ends the game: by `signal`, or by closing its script. Its exit status.
    int stop(int signal = 0);
    std::string stderrText() const;

private:
    pid_t pid_ = -1;
    int toGame_ = -1;
    std::string work_;
    int dumps_ = 0;
};

// Depth-first search of a dump's tree by node name; null when absent.
const json* find(const json& tree, const std::string& name);

// True when `line` is among the dump's log lines.
bool logged(const json& dump, const std::string& line);
int countLogged(const json& dump, const std::string& line);

}  // namespace harness
