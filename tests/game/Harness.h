#pragma once
// Runs the real game binary headless on a script and reads back its state
// dump. Each run gets a fresh data folder unless one is given.
#include <nlohmann/json.hpp>

#include <string>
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

// Depth-first search of a dump's tree by node name; null when absent.
const json* find(const json& tree, const std::string& name);

// True when `line` is among the dump's log lines.
bool logged(const json& dump, const std::string& line);
int countLogged(const json& dump, const std::string& line);

}  // namespace harness
