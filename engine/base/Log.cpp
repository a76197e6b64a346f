/*
 * Formats printf-style lines, echoes them to stderr and keeps them, with message boxes, in one
 * process-wide state. Both log and warn go through formatV and record, differing only in the flag
 * that lets a warning past echoAll. One mutex guards the state, and readers get copies made under
 * it.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;  // a worker thread may log
    std::vector<std::string> lines;
    std::vector<MessageBox> boxes;
    std::function<void(const MessageBox&)> presenter;
    bool echo = true, echoAll = true;
};

// Never destroyed: statics torn down at exit may still log.
LogState& state() {
    static LogState* s = new LogState;
    return *s;
}

std::string formatV(const char* fmt, va_list args) {
    char small[512];
    va_list copy;
    // The first pass uses up its argument list, so it works on a copy and leaves args for a
    // second.
    va_copy(copy, args);
    int n = vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return fmt;  // a broken format: keep the raw text rather than nothing
    // The count leaves out the terminating null, so 511 characters fit here and 512 take the
    // longer path.
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, n);
    std::string out(static_cast<size_t>(n) + 1, '\0');
    vsnprintf(&out[0], out.size(), fmt, args);
    out.resize(n);
    return out;
}

void record(std::string line, bool warning) {
    LogState& s = state();
    // Held over both echo and store, so stderr and the kept lines agree in order. The mutex is not
    // recursive: code under it must not log.
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.echo && (warning || s.echoAll)) {
        // One write per line so lines from two threads never interleave.
        std::string out = "corvella: " + line + "\n";
        fwrite(out.data(), 1, out.size(), stderr);
    }
    appendToRecord(s.lines, std::move(line));
}

}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    record(formatV(fmt, args), false);
    va_end(args);
}

void warn(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    record(formatV(fmt, args), true);
    va_end(args);
}

void messageBox(const std::string& message, const std::string& title) {
    LogState& s = state();
    MessageBox box{title, message};
    std::function<void(const MessageBox&)> presenter;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        appendToRecord(s.boxes, box);
        // Copied so that replacing the presenter meanwhile cannot destroy the one being called.
        presenter = s.presenter;
    }
    // Outside the lock: a presenter may well log.
    if (presenter) presenter(box);
}

std::vector<std::string> logLines() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().lines;
}

std::vector<MessageBox> messageBoxes() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().boxes;
}

void setMessageBoxPresenter(std::function<void(const MessageBox&)> presenter) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.presenter = std::move(presenter);
}

void setLogEcho(bool echo) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.echo = echo;
}

void setLogEchoAll(bool all) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.echoAll = all;
}

}  // namespace eng
