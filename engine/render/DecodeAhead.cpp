#include "engine/render/DecodeAhead.h"

#include <algorithm>
#include <utility>

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace eng {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

// Below the frame's thread, so a decode never takes a core a frame needs.
void lowerPriority() {
#ifdef __linux__
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#endif
}

// The cores this process may run on: a machine's count, less those it is
// kept off (a container's or taskset's share).
unsigned usableCores() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return unsigned(CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

DecodeAhead& DecodeAhead::get() {
    static DecodeAhead ahead;
    return ahead;
}

DecodeAhead::~DecodeAhead() {
    {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
        queue_.clear();
    }
    queued_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void DecodeAhead::startThreads() {
    if (!threads_.empty()) return;
    // One core stays the frame's; on a single core the one thread still
    // decodes between frames, at its lower priority.
    const unsigned cores = usableCores();
    const unsigned n = std::min(3u, std::max(1u, cores - 1));
    for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { work(); });
}

void DecodeAhead::want(const std::vector<std::string>& paths) {
    if (!kThreads || !decoder_) return;
    std::lock_guard<std::mutex> lock(m_);
    std::unordered_map<std::string, std::shared_ptr<Job>> kept;
    std::deque<std::shared_ptr<Job>> queue;
    for (const std::string& path : paths) {
        if (kept.count(path)) continue;
        auto it = jobs_.find(path);
        std::shared_ptr<Job> job = it != jobs_.end() ? it->second : std::make_shared<Job>();
        if (it == jobs_.end()) job->path = path;
        if (!job->started) queue.push_back(job);
        kept.emplace(path, job);
    }
    // A dropped job that a thread has started finishes, and nobody takes it.
    jobs_ = std::move(kept);
    queue_ = std::move(queue);
    if (!queue_.empty()) {
        startThreads();
        queued_.notify_all();
    }
}

void DecodeAhead::work() {
    lowerPriority();
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
        queued_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        std::shared_ptr<Job> job = queue_.front();
        queue_.pop_front();
        job->started = true;
        lock.unlock();
        DecodedPicture result = decoder_(job->path);
        lock.lock();
        job->result = std::move(result);
        job->done = true;
        finished_.notify_all();
    }
}

bool DecodeAhead::take(const std::string& path, DecodedPicture& out) {
    std::unique_lock<std::mutex> lock(m_);
    auto it = jobs_.find(path);
    if (it == jobs_.end()) return false;
    std::shared_ptr<Job> job = it->second;
    jobs_.erase(it);
    if (!job->started) {
        // Nobody has begun on it: this thread decodes it while the others go on.
        queue_.erase(std::remove(queue_.begin(), queue_.end(), job), queue_.end());
        noteDecodedHere(path);
        lock.unlock();
        out = decoder_(path);
        return true;
    }
    finished_.wait(lock, [&job] { return job->done; });
    out = std::move(job->result);
    return true;
}

void DecodeAhead::waitAll() {
    std::unique_lock<std::mutex> lock(m_);
    finished_.wait(lock, [this] {
        for (auto& job : jobs_)
            if (!job.second->done) return false;
        return true;
    });
}

// Nobody need ever ask: the record stops growing at a few scenes' worth.
void DecodeAhead::noteDecodedHere(const std::string& path) {
    if (decodedHere_.size() < 512) decodedHere_.push_back(path);
}

void DecodeAhead::decodedHere(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_);
    noteDecodedHere(path);
}

std::vector<std::string> DecodeAhead::takeDecodedHere() {
    std::lock_guard<std::mutex> lock(m_);
    return std::exchange(decodedHere_, {});
}

size_t DecodeAhead::pending() const {
    std::lock_guard<std::mutex> lock(m_);
    return jobs_.size();
}

}  // namespace eng
