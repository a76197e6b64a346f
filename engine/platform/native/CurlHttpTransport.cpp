// HTTP transfers through libcurl's multi interface, on a worker thread of
// their own. libcurl is loaded with the first request.
#include <curl/curl.h>

#include <cstdio>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/native/SharedLibrary.h"

namespace eng {
namespace {

// One list drives both the pointer table and the lookup in loadCurl(), so a function added here is
// declared and found in one step.
#define CORVELLA_CURL_FUNCTIONS(X)                                                                         \
    X(global_init) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_strerror) X(slist_append) \
    X(slist_free_all) X(multi_init) X(multi_cleanup) X(multi_add_handle) X(multi_remove_handle)                \
    X(multi_perform) X(multi_info_read) X(multi_poll) X(multi_wakeup)

// libcurl's functions, each named as in the library without its "curl_".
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
            // Expands to l.find("curl_global_init", curl.global_init) && ... && true, so the first
            // function that is not found ends the search with false.
            return CORVELLA_CURL_FUNCTIONS(CORVELLA_CURL_FIND) true;
#undef CORVELLA_CURL_FIND
        },
        error);
}

// Longest the worker sleeps when idle; a wakeup or curl's own timers end the
// wait sooner.
constexpr int kIdleWaitMs = 1000;

// One request with the memory libcurl uses for it. The easy handle keeps pointers to the error
// buffer, data, the request body and the job itself, so a Job must stay at one address; moving its
// unique_ptr does not change that. Its handle has to leave the multi handle before the job is
// destroyed.
struct Job {
    HttpTransfer transfer;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    std::string data;

    ~Job() {
        if (easy) curl.easy_cleanup(easy);
        if (headerList) curl.slist_free_all(headerList);
    }
};

size_t onData(char* ptr, size_t size, size_t count, void* userdata) {
    static_cast<std::string*>(userdata)->append(ptr, size * count);
    // libcurl takes a count other than the one it passed as a write error and aborts the transfer.
    return size * count;
}

// succeed speaks of the transfer, not of the HTTP status: a 404 page that arrives whole gives
// succeed true and code 404. For a failure the text in the job's error buffer is preferred, and
// easy_strerror() serves when that is empty. The body is moved out of the job, so call this once
// per job.
HttpResult finish(Job& job, CURLcode rc) {
    HttpResult r;
    r.id = job.transfer.id;
    r.succeed = rc == CURLE_OK;
    if (job.easy) curl.easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &r.code);
    if (rc != CURLE_OK) r.error = job.error[0] ? job.error : curl.easy_strerror(rc);
    r.data = std::move(job.data);
    return r;
}

// Requests go from start() through queued_ to the worker, which alone adds, performs and removes
// transfers. Results are delivered on the worker thread, or on the caller's thread inside start()
// when there is no multi handle.
class CurlHttpTransport : public HttpTransport {
public:
    explicit CurlHttpTransport(Deliver deliver);
    ~CurlHttpTransport() override { stop(); }
    void start(HttpTransfer transfer) override;
    void stop() override;

private:
    void run();
    bool begin(Job& job);

    Deliver deliver_;
    std::mutex mutex_;
    std::deque<std::unique_ptr<Job>> queued_;  // started, not yet picked up by the worker
    bool stopped_ = false;
    CURLM* multi_ = nullptr;  // none: every transfer fails at once
    std::thread worker_;
};

CurlHttpTransport::CurlHttpTransport(Deliver deliver) : deliver_(std::move(deliver)) {
    std::string error;
    if (!loadCurl(error)) {
        warn("http: %s; every request will fail", error.c_str());
        return;
    }
    static std::once_flag curlInit;
    std::call_once(curlInit, [] { curl.global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl.multi_init();
    if (multi_) worker_ = std::thread([this] { run(); });
    else warn("http: cannot set up transfers; every request will fail");
}

void CurlHttpTransport::start(HttpTransfer transfer) {
    auto job = std::make_unique<Job>();
    job->transfer = std::move(transfer);
    if (!multi_) {
        // The text must not be empty: finish() would otherwise call curl.easy_strerror, which can
        // be null when the library did not load.
        snprintf(job->error, sizeof job->error, "no transfer engine");
        deliver_(finish(*job, CURLE_FAILED_INIT));
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.push_back(std::move(job));
    // A wakeup sent while the worker is not in multi_poll() makes its next poll return at once, so
    // a job queued just after the swap in run() does not wait out kIdleWaitMs.
    curl.multi_wakeup(multi_);
}

bool CurlHttpTransport::begin(Job& job) {
    job.easy = curl.easy_init();
    if (!job.easy) return false;
    CURL* e = job.easy;
    const HttpTransfer& t = job.transfer;
    curl.easy_setopt(e, CURLOPT_URL, t.url.c_str());
    curl.easy_setopt(e, CURLOPT_PRIVATE, &job);
    curl.easy_setopt(e, CURLOPT_ERRORBUFFER, job.error);
    curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Lets an abandoned transfer go without waiting for a name lookup.
    curl.easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT, t.connectSeconds);
    curl.easy_setopt(e, CURLOPT_TIMEOUT, t.totalSeconds);
    curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
    curl.easy_setopt(e, CURLOPT_WRITEDATA, &job.data);
    for (const std::string& h : t.headers) job.headerList = curl.slist_append(job.headerList, h.c_str());
    if (job.headerList) curl.easy_setopt(e, CURLOPT_HTTPHEADER, job.headerList);
    if (t.post) {
        curl.easy_setopt(e, CURLOPT_POST, 1L);
        // libcurl does not copy the body given by POSTFIELDS; it reads job.transfer.body during
        // the transfer. The explicit size lets the body contain zero bytes.
        curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
        curl.easy_setopt(e, CURLOPT_POSTFIELDS, t.body.data());
    }
    return curl.multi_add_handle(multi_, e) == CURLM_OK;
}

void CurlHttpTransport::run() {
    std::list<std::unique_ptr<Job>> active;
    for (;;) {
        std::deque<std::unique_ptr<Job>> incoming;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopped_) break;
            incoming.swap(queued_);
        }
        for (auto& job : incoming) {
            if (begin(*job)) {
                active.push_back(std::move(job));
                continue;
            }
            snprintf(job->error, sizeof job->error, "cannot start the transfer");
            deliver_(finish(*job, CURLE_FAILED_INIT));
        }

        int running = 0;
        curl.multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl.multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            // The message is no longer valid after multi_remove_handle(), so handle and result are
            // copied first.
            CURLcode rc = msg->data.result;
            Job* job = nullptr;
            curl.easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&job));
            HttpResult r = finish(*job, rc);
            curl.multi_remove_handle(multi_, easy);
            active.remove_if([&](const std::unique_ptr<Job>& j) { return j.get() == job; });
            deliver_(std::move(r));
        }
        curl.multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
    }
    // Abandon whatever is still in flight.
    for (auto& job : active) curl.multi_remove_handle(multi_, job->easy);
}

void CurlHttpTransport::stop() {
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopped_) return;
        stopped_ = true;
        if (multi_) curl.multi_wakeup(multi_);
        // The thread is moved out under the lock but joined outside it, since run() needs mutex_
        // to see stopped_.
        worker = std::move(worker_);
    }
    if (worker.joinable()) worker.join();
    // This has to follow the join: the worker uses multi_ until it ends, and takes the active
    // handles off it last.
    if (multi_) {
        curl.multi_cleanup(multi_);
        multi_ = nullptr;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Jobs still queued or in flight at the stop are dropped without a result.
    queued_.clear();
}

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport(HttpTransport::Deliver deliver) {
    return std::make_unique<CurlHttpTransport>(std::move(deliver));
}

}  // namespace eng
