#pragma once
// A one-thread HTTP server on 127.0.0.1 that records each request line and
// answers every request with the same canned response.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace harness {

class LoopbackServer {
public:
    explicit LoopbackServer(std::string response);
    ~LoopbackServer();
    int port() const { return port_; }
    std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> requestLines();

    static std::string ok(const std::string& body);

private:
    void serve();
    std::string response_;
    int listen_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> lines_;
    std::thread thread_;
};

// A port on which nothing listens.
int closedPort();

}  // namespace harness
