#pragma once
// Asynchronous HTTP: requests are carried by the platform's transport (a
// worker thread natively, the browser's fetch in a page), completions are
// delivered on the rendering thread by poll(). A request keeps its owner alive
// until its callback has run.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { Get, Post };
    static Ptr<HttpRequest> create() { return Ptr<HttpRequest>(new HttpRequest); }

    Type type = Type::Get;
    std::string url, tag, body;
    std::vector<std::string> headers;
    std::function<void(HttpResponse&)> callback;
    Ptr<Ref> owner;  // kept alive until the callback ran

private:
    HttpRequest() = default;
};

class HttpResponse {
public:
    Ptr<HttpRequest> request;
    bool succeed = false;
    long responseCode = 0;
    std::string errorBuffer;
    std::string data;
};

class HttpClient {
public:
    static HttpClient& get();
    // The game uses get(); tests make their own, since shutdown() is final.
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void setTimeouts(long connectSeconds, long totalSeconds);
    void send(Ptr<HttpRequest> request);
    // Delivers finished requests' callbacks; call on the rendering thread.
    void poll();
    // Requests sent whose callbacks have not run yet.
    int pending() const { return pending_.load(); }
    // Stops the transport, abandoning what is in flight within a moment. Requests
    // not yet delivered are dropped without their callbacks, and so are later
    // sends (with one log line each).
    void shutdown();

private:
    struct State;
    std::unique_ptr<State> state_;
    std::atomic<int> pending_{0};
};

}  // namespace eng
