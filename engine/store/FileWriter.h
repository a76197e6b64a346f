#pragma once
// Writing files so that nothing ever finds half of one: the bytes go to a
// temporary file beside the target, are flushed to disk and renamed over the
// target, so a failed write (an unwritable folder, a full disk, a crash)
// leaves the previous file whole. The background writer does the same on a
// thread of its own, one file after another in the order asked, so the frame
// that asks waits neither for encoding nor for the disk.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

// False with `error` saying which step failed and why; the file at `path`
// is then as it was.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

// The steps, for writers with rules of their own about what may stand in the
// target's place. A new file beside `path` under a name no other write uses
// (in this process or another), so a temporary file left by a crash never
// blocks a later write: its descriptor, or -1 with errno set.
int createTemporaryBeside(const std::string& path, std::string& tmp);
// All of it, through short writes and interruptions; false with errno set.
bool writeAll(int fd, const uint8_t* data, size_t size);
// A rename reaches the disk only with its folder.
void syncFolderOf(const std::string& path);
// Removes from `folder` the temporary files that writes of a process no
// longer running left (killed between writing and renaming): plain files
// named as createTemporaryBeside names them. Logs one line when it removed
// any; returns how many.
int removeLeftoverTemporaries(const std::string& folder);

class FileWriter {
public:
    // What became of one write.
    struct Record {
        // Replaced: still queued when a later write of the same file came,
        // so only the later one is written.
        enum class State { Pending, Done, Failed, Replaced };
        std::string path;
        State state = State::Pending;
        std::string error;  // why it failed
    };
    // Makes the file's bytes on the worker (an encoder, say). False with an
    // error gives up the write.
    using Producer = std::function<bool(std::vector<uint8_t>& bytes, std::string& error)>;

    static constexpr size_t kRecordLimit = 256;  // the oldest records go first

    static FileWriter& get();
    FileWriter() = default;
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Queues a write. A write of the same file still waiting in the queue is
    // dropped for it, so a burst of saves holds at most one waiting copy per
    // file. After shutdown(), or where the platform has no threads to spare
    // (see setBackground), it is done at once on the caller's thread.
    void write(const std::string& path, Producer produce);
    // A write that cannot even start (nothing to write): recorded as failed
    // and logged at once; it replaces nothing.
    void fail(const std::string& path, const std::string& error);
    // Off: every write is done at once, with the same records and log lines.
    void setBackground(bool background) { background_ = background; }
    // On the rendering thread: takes in finished writes and logs one line for
    // each that failed.
    void poll();
    // Waits up to `seconds` of wall time for every queued write, then polls.
    // True when none is left.
    bool waitIdle(double seconds);
    // Finishes every queued write, polls, and stops the worker.
    void shutdown();

    // Told of each write as it settles, on the rendering thread: a platform
    // may say where a picture went.
    void setSettledListener(std::function<void(const Record&)> listener) { settled_ = std::move(listener); }

    int pending() const;
    // Every write asked for, oldest first, as known at the last poll.
    const std::vector<Record>& records() const { return records_; }

private:
    struct Job {
        uint64_t id;
        std::string path;
        Producer produce;
    };
    struct Finished {
        uint64_t id;
        std::string path;
        std::string error;  // empty: written
    };
    static std::string run(Job& job);
    void work();
    void settle(uint64_t id, const std::string& path, const std::string& error);
    uint64_t record(const std::string& path);
    Record* recordOf(uint64_t id);

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    std::vector<Finished> finished_;
    bool busy_ = false, stopping_ = false, stopped_ = false;
    std::thread worker_;

    // Rendering thread only.
    bool background_ = true;
    uint64_t nextId_ = 1;
    std::vector<Record> records_;
    std::vector<uint64_t> recordIds_;
    std::function<void(const Record&)> settled_;
};

}  // namespace eng
