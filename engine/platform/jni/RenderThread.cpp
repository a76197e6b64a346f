/*
 * Keeps the adopted thread's id and a queue of posted calls under one mutex; post() appends to the
 * queue and drain() takes it whole and runs it.
 */
#include "engine/platform/jni/RenderThread.h"

#include <utility>
#include <vector>

namespace eng {

void RenderThread::adopt() {
    std::lock_guard<std::mutex> lock(mutex_);
    adopted_ = true;
    id_ = std::this_thread::get_id();
}

bool RenderThread::adopted() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return adopted_;
}

bool RenderThread::isCurrent() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return adopted_ && id_ == std::this_thread::get_id();
}

bool RenderThread::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex_);
    // With 4096 calls waiting the next is refused, so the queue never passes the limit.
    if (queue_.size() >= kQueueLimit) return false;
    queue_.push_back(std::move(work));
    return true;
}

void RenderThread::drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The swap leaves queue_ empty, so the limit then counts only newly posted work.
        batch.swap(queue_);
    }
    // Outside the lock: the work may post again (it runs next frame).
    for (auto& work : batch) work();
}

size_t RenderThread::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

}  // namespace eng
