#pragma once
// What a platform does to carry HTTP: performing transfers. The client above
// keeps the requests, the timeouts and the delivery on the rendering thread;
// a transport only moves bytes and reports how each transfer ended.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// One transfer, copied out of its request: a transport may work on a thread
// of its own, and a request's reference count is not atomic.
struct HttpTransfer {
    uint64_t id = 0;
    bool post = false;  // else GET
    std::string url, body;
    std::vector<std::string> headers;
    long connectSeconds = 0, totalSeconds = 0;
};

struct HttpResult {
    uint64_t id = 0;
    bool succeed = false;
    long code = 0;
    std::string error, data;
};

class HttpTransport {
public:
    // Takes a finished transfer; may be called from any thread.
    using Deliver = std::function<void(HttpResult)>;

    virtual ~HttpTransport() = default;
    // Its result comes later through Deliver, or at once when the transfer
    // cannot even start.
    virtual void start(HttpTransfer transfer) = 0;
    // Abandons every transfer in flight: nothing is delivered once it returns.
    virtual void stop() = 0;
};

// The platform's transport; each build links exactly one.
std::unique_ptr<HttpTransport> makeHttpTransport(HttpTransport::Deliver deliver);

}  // namespace eng
