#include "Harness.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace harness {

namespace {
// Every folder a test made goes when the test process ends, unless
// CORVELLA_KEEP_TEST_FILES is set (to look at screenshots and dumps).
struct MadeFolders {
    std::vector<std::string> dirs;
    ~MadeFolders() {
        if (std::getenv("CORVELLA_KEEP_TEST_FILES")) return;
        std::error_code ignored;
        for (auto& d : dirs) std::filesystem::remove_all(d, ignored);
    }
};
MadeFolders& madeFolders() {
    static MadeFolders m;
    return m;
}
}  // namespace

std::string tempDir() {
    std::string tmpl = (std::getenv("TMPDIR") ? std::string(std::getenv("TMPDIR")) : std::string("/tmp")) +
                       "/corvella-test-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back(0);
    if (!mkdtemp(buf.data())) return "/tmp";
    madeFolders().dirs.push_back(buf.data());
    return buf.data();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

static std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

Run run(const std::string& script, const RunOptions& options) {
    Run r;
    std::string work = tempDir();
    r.dataDir = options.dataDir.empty() ? work + "/data" : options.dataDir;
    std::string scriptFile = work + "/script.txt", dumpFile = work + "/dump.json";
    std::ofstream(scriptFile) << script << "\ndump " << dumpFile << "\n";

    std::string cmd = quote(CORVELLA_BINARY) + " --headless --script " + quote(scriptFile) + " --data-dir " +
                      quote(r.dataDir) + " --analytics-endpoint " + quote(options.analytics);
    for (auto& a : options.extraArgs) cmd += " " + quote(a);
    if (!options.cwd.empty()) cmd = "cd " + quote(options.cwd) + " && " + cmd;
    if (!options.shellSetup.empty()) cmd = options.shellSetup + "; " + cmd;
    cmd += " >" + quote(work + "/out.txt") + " 2>" + quote(work + "/err.txt");
    int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.stdoutText = readFile(work + "/out.txt");
    r.stderrText = readFile(work + "/err.txt");
    std::string text = readFile(dumpFile);
    if (!text.empty()) r.dump = json::parse(text, nullptr, false);
    return r;
}

const json* find(const json& tree, const std::string& name) {
    if (!tree.is_object()) return nullptr;
    if (tree.value("name", "") == name) return &tree;
    if (tree.contains("children"))
        for (auto& c : tree["children"])
            if (const json* f = find(c, name)) return f;
    return nullptr;
}

int countLogged(const json& dump, const std::string& line) {
    int n = 0;
    for (auto& l : dump["log"])
        if (l == line) ++n;
    return n;
}

bool logged(const json& dump, const std::string& line) { return countLogged(dump, line) > 0; }

}  // namespace harness
