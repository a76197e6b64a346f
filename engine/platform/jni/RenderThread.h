#pragma once
// The one thread a JNI host runs the game on, and the calls its other threads
// hand over. A host calls some natives from its UI thread (touches, the back
// key, the lifecycle, its own callbacks); they wait here and run on the
// rendering thread, in the order they came, when it drains the queue at the
// start of its next frame.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace eng {

class RenderThread {
public:
    // A host that stops rendering while its UI thread goes on calling must
    // not make the queue grow without end.
    static constexpr size_t kQueueLimit = 4096;

    // The calling thread is the rendering thread from now on.
    void adopt();
    // False until a thread was adopted: nothing runs the game yet.
    bool adopted() const;
    bool isCurrent() const;

    // Any thread. False, with the work dropped, when the queue is full.
    bool post(std::function<void()> work);
    // The rendering thread: runs what was posted before the call, in order.
    void drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    bool adopted_ = false;
    std::thread::id id_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace eng
