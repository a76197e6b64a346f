/*
 * Starts the game as a separate process and learns its state from JSON dumps the game writes to
 * files. run() goes through the shell, waits for the end and collects output, exit code and a
 * final dump. Live forks the game itself and keeps a pipe to its standard input, so that dump()
 * can ask for state at any moment and stop() must reap the process. Both work in folders from
 * tempDir(), which are removed when the test process exits.
 */
#include "Harness.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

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
        // Takes the overload that reports errors instead of throwing, since an exception leaving a
        // destructor would end the process.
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
    // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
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

// Makes one shell word of any text. A single quote closes the quoting, adds an escaped quote and
// opens it again: it's becomes 'it'\''s'.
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
    // The unnamed stream closes at the end of this statement, so the script is fully on disk
    // before the game starts.
    std::ofstream(scriptFile) << script << "\ndump " << dumpFile << "\n";

    std::string cmd = quote(CORVELLA_BINARY) + " --headless --script " + quote(scriptFile) + " --data-dir " +
                      quote(r.dataDir) + " --analytics-endpoint " + quote(options.analytics);
    for (auto& a : options.extraArgs) cmd += " " + quote(a);
    if (!options.cwd.empty()) cmd = "cd " + quote(options.cwd) + " && " + cmd;
    // Put in front last, so the setup runs before the cd and in the same shell, where limits it
    // sets carry over to the game.
    if (!options.shellSetup.empty()) cmd = options.shellSetup + "; " + cmd;
    cmd += " >" + quote(work + "/out.txt") + " 2>" + quote(work + "/err.txt");
    int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.stdoutText = readFile(work + "/out.txt");
    r.stderrText = readFile(work + "/err.txt");
    std::string text = readFile(dumpFile);
    // Parsing without exceptions: broken text gives a discarded value, while a missing or empty
    // file leaves the dump null.
    if (!text.empty()) r.dump = json::parse(text, nullptr, false);
    return r;
}

Live::Live(const std::string& dataDir, void (*beforeExec)()) : work_(tempDir()) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    std::string err = work_ + "/err.txt";
    pid_ = fork();
    if (pid_ == 0) {
        dup2(pipeFds[0], 0);
        close(pipeFds[0]);
        // The child must drop its copy of the writing end, or it would never see the end of its
        // own script and stop() without a signal would wait forever.
        close(pipeFds[1]);
        int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(errFd, 2);
        int outFd = open("/dev/null", O_WRONLY);
        dup2(outFd, 1);
        if (beforeExec) beforeExec();
        execl(CORVELLA_BINARY, CORVELLA_BINARY, "--headless", "--script", "-", "--data-dir", dataDir.c_str(),
              "--analytics-endpoint", "none", static_cast<char*>(nullptr));
        // Reached only when exec fails. Unlike exit, it skips static destructors, which in this
        // child would delete the parent's temporary folders.
        _exit(127);
    }
    close(pipeFds[0]);
    toGame_ = pipeFds[1];
}

Live::~Live() {
    if (pid_ > 0) stop(SIGKILL);
}

void Live::send(const std::string& lines) {
    std::string text = lines.empty() || lines.back() == '\n' ? lines : lines + "\n";
    size_t done = 0;
    while (toGame_ >= 0 && done < text.size()) {
        ssize_t n = write(toGame_, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += size_t(n);
    }
}

json Live::dump(double seconds) {
    // A new number each time, so an earlier dump cannot be taken for this one.
    std::string file = work_ + "/live" + std::to_string(++dumps_) + ".json";
    send("dump " + file);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        // A file that is absent or half written does not parse and is tried again 20 ms later; on
        // timeout the result is null.
        json j = json::parse(readFile(file), nullptr, false);
        if (!j.is_discarded()) return j;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return json();
}

int Live::stop(int signal) {
    if (pid_ <= 0) return -1;
    if (signal) kill(pid_, signal);
    // Closing comes before waiting, because without a signal the end of the script is what tells
    // the game to finish. The result is the raw wait status, to be read with WIFEXITED and the
    // like.
    if (toGame_ >= 0) close(toGame_);
    toGame_ = -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
}

std::string Live::stderrText() const { return readFile(work_ + "/err.txt"); }

// Checks a node before its children, so the outermost match wins. The pointer leads into the given
// tree and lives only as long as it.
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
