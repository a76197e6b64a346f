#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/base/SharedLibrary.h"

// Requests carry intrusive, non-atomic reference counts, so the worker never
// touches a Ptr: send() copies what the transfer needs into a Job, the
// request itself waits in a table that only the calling thread uses, and the
// worker hands back results by id.

namespace eng {
namespace {

#define CORVELLA_CURL_FUNCTIONS(X)                                                                         \
    X(global_init) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_strerror) X(slist_append) \
    X(slist_free_all) X(multi_init) X(multi_cleanup) X(multi_add_handle) X(multi_remove_handle)                \
    X(multi_perform) X(multi_info_read) X(multi_poll) X(multi_wakeup)

// libcurl's functions, each named as in the library without its "curl_";
// loaded with the first request.
struct Curl {
#define CORVELLA_CURL_POINTER(name) decltype(&curl_##name) name = nullptr;
    CORVELLA_CURL_FUNCTIONS(CORVELLA_CURL_POINTER)
#undef CORVELLA_CURL_POINTER
};
Curl curl;

bool loadCurl(std::string& error) {
    static SharedLibrary library("libcurl.so.4");
    return library.load(
        [](SharedLibrary& l) {
#define CORVELLA_CURL_FIND(name) l.find("curl_" #name, curl.name) &&
            return CORVELLA_CURL_FUNCTIONS(CORVELLA_CURL_FIND) true;
#undef CORVELLA_CURL_FIND
        },
        error);
}

constexpr long kDefaultConnectSeconds = 5;
constexpr long kDefaultTotalSeconds = 10;
// Longest the worker sleeps when idle; a wakeup or curl's own timers end the
// wait sooner.
constexpr int kIdleWaitMs = 1000;

struct Job {
    uint64_t id = 0;
    HttpRequest::Type type = HttpRequest::Type::Get;
    std::string url, body;
    std::vector<std::string> headers;
    long connectSeconds = 0, totalSeconds = 0;

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    std::string data;

    ~Job() {
        if (easy) curl.easy_cleanup(easy);
        if (headerList) curl.slist_free_all(headerList);
    }
};

struct Result {
    uint64_t id = 0;
    bool succeed = false;
    long code = 0;
    std::string error, data;
};

size_t onData(char* ptr, size_t size, size_t count, void* userdata) {
    static_cast<std::string*>(userdata)->append(ptr, size * count);
    return size * count;
}

}  // namespace

struct HttpClient::State {
    std::mutex mutex;
    std::deque<std::unique_ptr<Job>> queued;  // sent, not yet picked up by the worker
    std::deque<Result> finished;              // waiting for poll()
    bool started = false, stopped = false;
    long connectSeconds = kDefaultConnectSeconds, totalSeconds = kDefaultTotalSeconds;
    uint64_t lastId = 0;
    CURLM* multi = nullptr;
    std::thread worker;

    // Touched only by the thread that calls send(), poll() and shutdown().
    std::unordered_map<uint64_t, Ptr<HttpRequest>> requests;

    void run();
    bool begin(Job& job);
};

namespace {

Result finish(Job& job, CURLcode rc) {
    Result r;
    r.id = job.id;
    r.succeed = rc == CURLE_OK;
    if (job.easy) curl.easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &r.code);
    if (rc != CURLE_OK) r.error = job.error[0] ? job.error : curl.easy_strerror(rc);
    r.data = std::move(job.data);
    return r;
}

}  // namespace

bool HttpClient::State::begin(Job& job) {
    job.easy = curl.easy_init();
    if (!job.easy) return false;
    CURL* e = job.easy;
    curl.easy_setopt(e, CURLOPT_URL, job.url.c_str());
    curl.easy_setopt(e, CURLOPT_PRIVATE, &job);
    curl.easy_setopt(e, CURLOPT_ERRORBUFFER, job.error);
    curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Lets an abandoned transfer go without waiting for a name lookup.
    curl.easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT, job.connectSeconds);
    curl.easy_setopt(e, CURLOPT_TIMEOUT, job.totalSeconds);
    curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
    curl.easy_setopt(e, CURLOPT_WRITEDATA, &job.data);
    for (const std::string& h : job.headers) job.headerList = curl.slist_append(job.headerList, h.c_str());
    if (job.headerList) curl.easy_setopt(e, CURLOPT_HTTPHEADER, job.headerList);
    if (job.type == HttpRequest::Type::Post) {
        curl.easy_setopt(e, CURLOPT_POST, 1L);
        curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
        curl.easy_setopt(e, CURLOPT_POSTFIELDS, job.body.data());
    }
    return curl.multi_add_handle(multi, e) == CURLM_OK;
}

void HttpClient::State::run() {
    std::list<std::unique_ptr<Job>> active;
    for (;;) {
        std::deque<std::unique_ptr<Job>> incoming;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopped) break;
            incoming.swap(queued);
        }
        for (auto& job : incoming) {
            if (begin(*job)) {
                active.push_back(std::move(job));
                continue;
            }
            snprintf(job->error, sizeof job->error, "cannot start the transfer");
            Result r = finish(*job, CURLE_FAILED_INIT);
            std::lock_guard<std::mutex> lock(mutex);
            finished.push_back(std::move(r));
        }

        int running = 0;
        curl.multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl.multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            CURLcode rc = msg->data.result;
            Job* job = nullptr;
            curl.easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&job));
            Result r = finish(*job, rc);
            curl.multi_remove_handle(multi, easy);
            active.remove_if([&](const std::unique_ptr<Job>& j) { return j.get() == job; });
            std::lock_guard<std::mutex> lock(mutex);
            finished.push_back(std::move(r));
        }
        curl.multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
    }
    // Abandon whatever is still in flight.
    for (auto& job : active) curl.multi_remove_handle(multi, job->easy);
}

HttpClient& HttpClient::get() {
    // Never destroyed: the worker must not be torn down under statics that
    // die at exit; a platform that wants a clean stop calls shutdown().
    static HttpClient* client = new HttpClient;
    return *client;
}

HttpClient::HttpClient() : state_(new State) {}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::setTimeouts(long connectSeconds, long totalSeconds) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->connectSeconds = connectSeconds;
    state_->totalSeconds = totalSeconds;
}

void HttpClient::send(Ptr<HttpRequest> request) {
    if (!request) return;
    State& s = *state_;
    std::unique_lock<std::mutex> lock(s.mutex);
    if (s.stopped) {
        lock.unlock();
        log("http: client is shut down; dropped the request for %s", request->url.c_str());
        return;
    }
    if (!s.started) {
        s.started = true;
        std::string error;
        if (!loadCurl(error)) {
            warn("http: %s; every request will fail", error.c_str());
        } else {
            static std::once_flag curlInit;
            std::call_once(curlInit, [] { curl.global_init(CURL_GLOBAL_DEFAULT); });
            s.multi = curl.multi_init();
            if (s.multi) s.worker = std::thread([&s] { s.run(); });
            else warn("http: cannot set up transfers; every request will fail");
        }
    }

    auto job = std::make_unique<Job>();
    job->id = ++s.lastId;
    job->type = request->type;
    job->url = request->url;
    job->body = request->body;
    job->headers = request->headers;
    job->connectSeconds = s.connectSeconds;
    job->totalSeconds = s.totalSeconds;
    s.requests.emplace(job->id, std::move(request));
    ++pending_;
    if (s.multi) {
        s.queued.push_back(std::move(job));
        curl.multi_wakeup(s.multi);
    } else {
        snprintf(job->error, sizeof job->error, "no transfer engine");
        s.finished.push_back(finish(*job, CURLE_FAILED_INIT));
    }
}

void HttpClient::poll() {
    State& s = *state_;
    std::deque<Result> done;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        done.swap(s.finished);
    }
    for (Result& r : done) {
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
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.stopped) return;
        s.stopped = true;
        if (s.multi) curl.multi_wakeup(s.multi);
        worker = std::move(s.worker);
    }
    if (worker.joinable()) worker.join();
    if (s.multi) {
        curl.multi_cleanup(s.multi);
        s.multi = nullptr;
    }
    std::unordered_map<uint64_t, Ptr<HttpRequest>> dropped;
    dropped.swap(s.requests);
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.queued.clear();
        s.finished.clear();
    }
    pending_ = 0;
    // `dropped` releases the requests (and their owners) last, once the
    // client is in its final state, in case an owner's destructor sends.
}

}  // namespace eng
