#pragma once
// The game's log: printf-style lines, kept in memory for the state dump and
// echoed to stderr. A message box is recorded and shown by the platform
// without blocking the caller.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// The most lines kept in memory; older ones are dropped first.
constexpr size_t kLogLineLimit = 20000;

// Appends to a record kept for the state dump (log lines, message boxes,
// calls made). A full record drops its oldest tenth at once, so a long run
// stays within bounds and a chatty one does not shift it on every entry.
template <class T>
void appendToRecord(std::vector<T>& record, T entry) {
    if (record.size() >= kLogLineLimit) record.erase(record.begin(), record.begin() + kLogLineLimit / 10);
    record.push_back(std::move(entry));
}

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// A line that reports a fault (a file that cannot be read or written, a
// device that cannot open): recorded as log() records it, and echoed even
// where the other lines are not.
void warn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

struct MessageBox {
    std::string title, message;
};

void messageBox(const std::string& message, const std::string& title);

// Everything logged since start (up to kLogLineLimit lines), exactly as
// formatted: a copy, since any thread may log while it is read.
std::vector<std::string> logLines();
std::vector<MessageBox> messageBoxes();

// The platform's way of showing a message box (an overlay, a native dialog).
void setMessageBoxPresenter(std::function<void(const MessageBox&)> presenter);
// Echo to stderr (on by default; tests of the log itself may silence it).
void setLogEcho(bool echo);
// Off: only warn()'s lines reach stderr (a player's terminal); on by default.
void setLogEchoAll(bool all);

}  // namespace eng
