/*
 * Puts a file in place by way of a temporary one beside it, and runs such writes one at a time on
 * a worker thread. write() records a request and queues a job; work() takes jobs from the front,
 * runs them with the lock released and leaves each outcome in finished_; poll() carries the
 * outcomes through settle() into records_ and to the listener. mutex_ guards the queue, the
 * outcomes and the stop and busy flags. records_ is used without it, so the worker must not touch
 * it.
 */
#include "engine/store/FileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>

#include "engine/base/Log.h"

namespace eng {

namespace {

std::string folderOf(const std::string& path) {
    // "a/b/c" lies in "a/b", "/c" in "/", and a bare "c" in the current folder.
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string because(const char* what, int err) { return std::string(what) + " (" + std::strerror(err) + ")"; }

constexpr char kTemporaryMark[] = ".tmp-";

bool allDigits(const std::string& s) {
    // Eighteen digits fit a 64-bit long, so std::stol cannot throw on a longer run of digits found
    // in a file name.
    return !s.empty() && s.size() <= 18 && s.find_first_not_of("0123456789") == std::string::npos;
}

// The process that made a temporary named NAME.tmp-PID-N, or 0 when the
// name is not of that form.
long temporaryOwner(const std::string& name) {
    // For "save.txt.tmp-812-3" the mark is at 8, sizeof less its closing zero skips 5 characters,
    // rest is "812-3" and the owner 812. A mark at 0 leaves no target name, so it is refused.
    size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return 0;
    std::string rest = name.substr(mark + sizeof kTemporaryMark - 1);
    size_t dash = rest.find('-');
    if (dash == std::string::npos || !allDigits(rest.substr(0, dash)) || !allDigits(rest.substr(dash + 1))) return 0;
    return std::stol(rest.substr(0, dash));
}

// EPERM: it runs, under another user.
bool processRuns(long pid) { return pid == long(::getpid()) || ::kill(pid_t(pid), 0) == 0 || errno == EPERM; }

}  // namespace

int createTemporaryBeside(const std::string& path, std::string& tmp) {
    static std::atomic<unsigned> counter{0};
    // The pid tells processes apart and the counter tells writes apart, but an earlier process
    // with the same pid may have left this very name. O_EXCL then fails with EEXIST and the next
    // number is tried; any other error would meet every name alike, so it ends the search.
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of nothing sets no errno, and looping on it might never end; callers read
            // errno, so it gets one here.
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

void syncFolderOf(const std::string& path) {
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

int removeLeftoverTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        long owner = temporaryOwner(name);
        // Zero must stop here: kill() takes pid 0 as the caller's whole process group. A running
        // owner may still be about to rename its file.
        if (owner <= 0 || processRuns(owner)) continue;
        std::string path = folder + "/" + name;
        struct stat st {};
        // lstat does not follow links, so a symbolic link with such a name is left alone.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    if (removed > 0) log("removed %d leftover temporary files of unfinished writes from \"%s\"", removed, folder.c_str());
    return removed;
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::string tmp;
    int fd = createTemporaryBeside(path, tmp);
    if (fd < 0) {
        error = because("cannot create a file in its folder", errno);
        return false;
    }
    auto fail = [&](const char* what, int err) {
        ::unlink(tmp.c_str());
        error = because(what, err);
        return false;
    };
    // The flush comes before the rename, or a crash could leave the new name on disk with its
    // bytes missing.
    if (!writeAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
        // Kept before close() and unlink(), which may overwrite errno.
        int err = errno;
        ::close(fd);
        return fail("writing failed", err);
    }
    if (::close(fd) != 0) return fail("writing failed", errno);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot put it in place", errno);
    syncFolderOf(path);
    return true;
}

FileWriter& FileWriter::get() {
    static FileWriter writer;
    return writer;
}

FileWriter::~FileWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::string FileWriter::run(Job& job) {
    std::string error;
    // On the worker an exception that got out would end the program, so it becomes the error of
    // this one write.
    try {
        std::vector<uint8_t> bytes;
        // An empty error means success to settle(), so a producer that fails without a word is
        // given one.
        if (!job.produce(bytes, error)) return error.empty() ? "its contents could not be made" : error;
        if (!writeFileAtomically(job.path, bytes, error)) return error;
    } catch (const std::exception& e) {
        return std::string("out of memory (") + e.what() + ")";
    }
    return "";
}

uint64_t FileWriter::record(const std::string& path) {
    uint64_t id = nextId_++;
    records_.push_back({path, Record::State::Pending, ""});
    recordIds_.push_back(id);
    // Both vectors lose their first element together, since recordOf() pairs them by index. A
    // write may outlive its record, which is why callers check recordOf() for null.
    if (records_.size() > kRecordLimit) {
        records_.erase(records_.begin());
        recordIds_.erase(recordIds_.begin());
    }
    return id;
}

FileWriter::Record* FileWriter::recordOf(uint64_t id) {
    auto it = std::find(recordIds_.begin(), recordIds_.end(), id);
    return it == recordIds_.end() ? nullptr : &records_[size_t(it - recordIds_.begin())];
}

void FileWriter::write(const std::string& path, Producer produce) {
    uint64_t id = record(path);
    Job job{id, path, std::move(produce)};
    if (background_) {
        std::vector<Job> dropped;  // freed outside the lock
        bool queued = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!stopped_) {
                // Saves of A, B, A leave the queue as B, A, and the first A becomes Replaced. A
                // job the worker has already taken is no longer in the queue: it finishes, and the
                // later one is written after it.
                for (auto it = queue_.begin(); it != queue_.end();) {
                    if (it->path != path) {
                        ++it;
                        continue;
                    }
                    dropped.push_back(std::move(*it));
                    it = queue_.erase(it);
                }
                queue_.push_back(std::move(job));
                queued = true;
                // The thread starts with the first queued write, so a program that saves nothing
                // has none.
                if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
                wake_.notify_one();
            }
        }
        for (const Job& d : dropped)
            if (Record* r = recordOf(d.id)) r->state = Record::State::Replaced;
        if (queued) return;
    }
    // Reached with the job still intact, as it is moved from only when queued.
    settle(id, path, run(job));
}

void FileWriter::fail(const std::string& path, const std::string& error) { settle(record(path), path, error); }

void FileWriter::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, with nothing left to write
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Encoding and disk work run unlocked, so write() and poll() on the other thread need not
        // wait for them.
        lock.unlock();
        std::string error = run(job);
        lock.lock();
        // Stored under the same lock that clears busy_, so when waitIdle() sees the worker idle,
        // its poll() finds this outcome.
        finished_.push_back({job.id, job.path, error});
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

void FileWriter::poll() {
    std::vector<Finished> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapped out so that settle() runs unlocked: the listener may call write(), which takes
        // the same mutex.
        done.swap(finished_);
    }
    for (const Finished& f : done) settle(f.id, f.path, f.error);
}

void FileWriter::settle(uint64_t id, const std::string& path, const std::string& error) {
    if (!error.empty()) warn("cannot write \"%s\": %s; the file there is unchanged", path.c_str(), error.c_str());
    // The listener gets this copy, not the entry in records_, which could move if it asks for
    // another write.
    Record settled{path, error.empty() ? Record::State::Done : Record::State::Failed, error};
    if (Record* r = recordOf(id)) *r = settled;
    if (settled_) settled_(settled);
}

bool FileWriter::waitIdle(double seconds) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // An empty queue is not enough: the job in hand has left it but is not yet on disk.
        idle_.wait_for(lock, std::chrono::duration<double>(seconds),
                       [this] { return queue_.empty() && !busy_; });
    }
    poll();
    return pending() == 0;
}

void FileWriter::shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // work() returns only once the queue is empty, so the join below waits for all queued
        // writes.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // From here write() runs jobs itself, since no worker is left to take them.
        stopped_ = true;
    }
    poll();
}

int FileWriter::pending() const {
    return int(std::count_if(records_.begin(), records_.end(),
                             [](const Record& r) { return r.state == Record::State::Pending; }));
}

}  // namespace eng
