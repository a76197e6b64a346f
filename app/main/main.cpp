// corvella: the game in a window, or headless under a script (docs/driver.md).
#include <malloc.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "services/GoogleAnalytics.h"
#include "app/shell/NativeEntry.h"
#include "app/driver/Driver.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/StopSignal.h"
#include "engine/platform/desktop/Desktop.h"

namespace {

std::string besideBinary(const char* name) {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return name;
    path[n] = 0;
    std::string dir(path);
    return dir.substr(0, dir.rfind('/') + 1) + name;
}

std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/corvella";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/corvella";
    return "corvella-data";
}

// Pictures come and go with the scenes, a few megabytes each. glibc's
// sliding threshold would soon put such blocks on the heap, where the holes
// they leave grow it by hundreds of megabytes over a long run: at a fixed
// threshold each gets a mapping of its own, returned when freed. The smaller
// blocks a scene leaves behind go back to the system when the next starts.
void keepTheHeapFlat() {
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
    eng::Director::get().addFrameHook([entered = 0L]() mutable {
        long now = eng::Director::get().scenesEntered();
        if (now == entered) return;
        entered = now;
        malloc_trim(0);
    });
}

// Without its pictures the game would run on as placeholders: a wrong or
// unbuilt folder is a mistake to say at once. (One missing picture is not:
// it shows as a placeholder and is logged.)
bool assetsFolderUsable(const std::string& dir) {
    std::error_code error;
    const char* problem = nullptr;
    if (!std::filesystem::is_directory(dir, error)) problem = "does not exist or is not a folder";
    else if (std::filesystem::directory_iterator(dir, error) == std::filesystem::directory_iterator())
        problem = error ? "cannot be read" : "is empty";
    if (!problem) return true;
    std::fprintf(stderr, "corvella: the assets folder \"%s\" %s; build the game (cmake --build build) or give "
                 "--assets the folder of built assets\n", dir.c_str(), problem);
    return false;
}

void usage() {
    std::fputs(
        "usage: corvella [--headless --script FILE|- [--skip-drawing]] [--size WxH] [--data-dir DIR] [--assets DIR]\n"
        "                [--analytics-endpoint URL|none] [--verbose]\n"
        "In a window the terminal shows only warnings and errors; --verbose shows every log line.\n",
        stderr);
}

}  // namespace

int main(int argc, char** argv) {
    keepTheHeapFlat();
    bool headless = false, verbose = false;
    driver::Options run;
    eng::EngineOptions engine{besideBinary("assets"), defaultDataDir()};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "corvella: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--headless") headless = true;
        else if (a == "--skip-drawing") run.skipDrawing = true;
        else if (a == "--verbose") verbose = true;
        else if (a == "--script") run.script = value();
        else if (a == "--data-dir") engine.dataDir = value();
        else if (a == "--assets") engine.assetsDir = value();
        else if (a == "--analytics-endpoint") GoogleAnalytics::setEndpoint(value());
        else if (a == "--size") {
            std::string v = value();
            if (std::sscanf(v.c_str(), "%dx%d", &run.width, &run.height) != 2 || run.width <= 0 || run.height <= 0) {
                std::fprintf(stderr, "corvella: --size takes WIDTHxHEIGHT, such as 768x1024\n");
                return 2;
            }
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "corvella: unknown option %s\n", a.c_str());
            usage();
            return 2;
        }
    }
    if (headless && run.script.empty()) {
        std::fputs("corvella: --headless needs --script FILE (or - for standard input)\n", stderr);
        return 2;
    }

    if (!assetsFolderUsable(engine.assetsDir)) return 2;
    // A player's terminal gets the faults; scripts and tests read every line.
    eng::setLogEchoAll(headless || verbose);

    eng::catchStopSignals();
    // Headless runs are heard by nobody, and must not depend on a sound device.
    if (headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::startServices(engine);
    int code;
    if (headless) {
        code = driver::runHeadless(run);
    } else {
        code = eng::desktop::run(native::hooks());
    }
    if (int sig = eng::stopSignal()) {
        eng::log("stopping: %s received", sig == SIGTERM ? "SIGTERM" : "SIGINT");
        code = 0;  // a requested stop is a clean end
    }
    eng::stopServices();
    return code;
}
