#include "engine/net/HttpClient.h"

#include <deque>
#include <mutex>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/net/HttpTransport.h"

// Requests carry intrusive, non-atomic reference counts, so the transport
// never touches a Ptr: send() copies what the transfer needs, the request
// itself waits in a table that only the calling thread uses, and results come
// back by id.

namespace eng {

namespace {
constexpr long kDefaultConnectSeconds = 5;
constexpr long kDefaultTotalSeconds = 10;
}  // namespace

struct HttpClient::State {
    std::mutex mutex;
    std::deque<HttpResult> finished;  // waiting for poll(); the transport adds from its thread

    // Touched only by the thread that calls send(), poll() and shutdown().
    std::unordered_map<uint64_t, Ptr<HttpRequest>> requests;
    std::unique_ptr<HttpTransport> transport;  // made with the first request
    long connectSeconds = kDefaultConnectSeconds, totalSeconds = kDefaultTotalSeconds;
    uint64_t lastId = 0;
    bool stopped = false;
};

HttpClient& HttpClient::get() {
    // Never destroyed: a transport's thread must not be torn down under
    // statics that die at exit; a platform that wants a clean stop calls
    // shutdown().
    static HttpClient* client = new HttpClient;
    return *client;
}

HttpClient::HttpClient() : state_(new State) {}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::setTimeouts(long connectSeconds, long totalSeconds) {
    state_->connectSeconds = connectSeconds;
    state_->totalSeconds = totalSeconds;
}

void HttpClient::send(Ptr<HttpRequest> request) {
    if (!request) return;
    State& s = *state_;
    if (s.stopped) {
        log("http: client is shut down; dropped the request for %s", request->url.c_str());
        return;
    }
    if (!s.transport) {
        s.transport = makeHttpTransport([&s](HttpResult result) {
            std::lock_guard<std::mutex> lock(s.mutex);
            s.finished.push_back(std::move(result));
        });
    }
    HttpTransfer transfer;
    transfer.id = ++s.lastId;
    transfer.post = request->type == HttpRequest::Type::Post;
    transfer.url = request->url;
    transfer.body = request->body;
    transfer.headers = request->headers;
    transfer.connectSeconds = s.connectSeconds;
    transfer.totalSeconds = s.totalSeconds;
    s.requests.emplace(transfer.id, std::move(request));
    ++pending_;
    s.transport->start(std::move(transfer));
}

void HttpClient::poll() {
    State& s = *state_;
    std::deque<HttpResult> done;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        done.swap(s.finished);
    }
    for (HttpResult& r : done) {
        auto it = s.requests.find(r.id);
        if (it == s.requests.end()) continue;  // shut down meanwhile
        HttpResponse response;
        response.request = std::move(it->second);
        s.requests.erase(it);
        --pending_;
        response.succeed = r.succeed;
        response.responseCode = r.code;
        response.errorBuffer = std::move(r.error);
        response.data = std::move(r.data);
        if (response.request->callback) response.request->callback(response);
        // The response goes here, and with it the request and its owner.
    }
}

void HttpClient::shutdown() {
    State& s = *state_;
    if (s.stopped) return;
    s.stopped = true;
    if (s.transport) s.transport->stop();
    std::unordered_map<uint64_t, Ptr<HttpRequest>> dropped;
    dropped.swap(s.requests);
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.finished.clear();
    }
    pending_ = 0;
    // `dropped` releases the requests (and their owners) last, once the
    // client is in its final state, in case an owner's destructor sends.
}

}  // namespace eng
