// HTTP through the browser's fetch (web.js). The browser does the waiting;
// answers are queued as they come and delivered by poll(), like the native
// client's, so callbacks run inside the frame loop.
#include "engine/net/HttpClient.h"

#include <emscripten.h>

#include <cstdint>
#include <deque>
#include <unordered_map>

#include "engine/base/Log.h"

extern "C" {
void web_http_send(unsigned id, const char* method, const char* url, const char* headers, const char* body,
                   int bodyLength, int timeoutMs);
void web_http_abandon_all();
}

namespace eng {

namespace {
constexpr long kDefaultTotalSeconds = 10;

// Carries the id instead of the request; poll() finds the request by it.
struct Result {
    unsigned id = 0;
    bool succeed = false;
    long code = 0;
    std::string error, data;
};

// Where the answer to each request in flight goes: its client's queue.
std::unordered_map<unsigned, std::deque<Result>*>& inFlight() {
    // Allocated once and never freed, so it is still there for a client that shuts down, or an
    // answer that arrives, while the program is ending.
    static auto* map = new std::unordered_map<unsigned, std::deque<Result>*>;
    return *map;
}
unsigned g_lastId = 0;
}  // namespace

// `requests` keeps each request alive until it is answered or dropped. inFlight() points at
// `finished`, so a State must stay where it is while it has entries there.
struct HttpClient::State {
    std::unordered_map<unsigned, Ptr<HttpRequest>> requests;
    std::deque<Result> finished;
    long totalSeconds = kDefaultTotalSeconds;
    bool stopped = false;
};

HttpClient& HttpClient::get() {
    static HttpClient* client = new HttpClient;
    return *client;
}

HttpClient::HttpClient() : state_(new State) {}

HttpClient::~HttpClient() { shutdown(); }

// connectSeconds has no effect here: fetch has no separate connect timeout.
void HttpClient::setTimeouts(long connectSeconds, long totalSeconds) { state_->totalSeconds = totalSeconds; }

void HttpClient::send(Ptr<HttpRequest> request) {
    if (!request) return;
    State& s = *state_;
    if (s.stopped) {
        log("http: client is shut down; dropped the request for %s", request->url.c_str());
        return;
    }
    // Ids are counted across all clients, because the page and inFlight() know a request by its id
    // alone.
    unsigned id = ++g_lastId;
    std::string headers;
    for (const std::string& h : request->headers) headers += h + "\n";
    const char* method = request->type == HttpRequest::Type::Post ? "POST" : "GET";
    // Copied because `request` is empty after the move below.
    const std::string url = request->url, body = request->body;
    s.requests.emplace(id, std::move(request));
    // Entered before sending, so an answer given at once already has its queue.
    inFlight()[id] = &s.finished;
    ++pending_;
    // With the default of 10 seconds the page gets 10000.
    web_http_send(id, method, url.c_str(), headers.c_str(), body.data(), int(body.size()), int(s.totalSeconds * 1000));
}

void HttpClient::poll() {
    State& s = *state_;
    std::deque<Result> done;
    // The queue is swapped out first: answers that arrive while callbacks run wait for the next
    // poll(), and this loop's deque stays unchanged.
    done.swap(s.finished);
    for (Result& r : done) {
        auto it = s.requests.find(r.id);
        // A callback earlier in this loop may have called shutdown(), which drops the remaining
        // requests.
        if (it == s.requests.end()) continue;
        HttpResponse response;
        response.request = std::move(it->second);
        // Removed and uncounted before the callback, which may send a new request or shut the
        // client down.
        s.requests.erase(it);
        --pending_;
        response.succeed = r.succeed;
        response.responseCode = r.code;
        response.errorBuffer = std::move(r.error);
        response.data = std::move(r.data);
        if (response.request->callback) response.request->callback(response);
    }
}

// Dropped requests get no callback. A second call does nothing, so the destructor may follow an
// explicit shutdown.
void HttpClient::shutdown() {
    State& s = *state_;
    if (s.stopped) return;
    s.stopped = true;
    for (auto& [id, request] : s.requests) inFlight().erase(id);
    // The page can only abandon everything at once, so this waits until no other client has a
    // request in flight.
    if (inFlight().empty()) web_http_abandon_all();
    // Held until the end of the function, so requests are released only when the client's own
    // state is already settled.
    std::unordered_map<unsigned, Ptr<HttpRequest>> dropped;
    dropped.swap(s.requests);
    s.finished.clear();
    pending_ = 0;
}

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE void web_http_done(unsigned id, int ok, int status, const char* error,
                                                   const char* data, int length) {
    auto& map = eng::inFlight();
    auto it = map.find(id);
    // Answers to requests dropped by shutdown() end here.
    if (it == map.end()) return;
    std::deque<eng::Result>* finished = it->second;
    map.erase(it);
    // Only queued; the callback runs in poll(). The explicit length keeps zero bytes in the data.
    finished->push_back({id, ok != 0, long(status), error, std::string(data, size_t(length))});
}
