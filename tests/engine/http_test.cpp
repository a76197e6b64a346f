// The HTTP client against real servers on the loopback interface.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "LogWatch.h"
#include "engine/net/HttpClient.h"

using namespace std::chrono_literals;

namespace {

// Binds to port 0 so that the kernel picks a free loopback port, which is handed back through
// port. Returns -1 on failure and leaves port untouched. With listening false the port is held but
// nothing accepts there.
int listeningSocket(bool listening, int* port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -1;
    if (listening && listen(fd, 16) != 0) return -1;
    socklen_t len = sizeof addr;
    // After bind the struct still holds port 0, so the chosen number has to be asked back from the
    // kernel.
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    *port = ntohs(addr.sin_port);
    return fd;
}

// send may take only part of the data, so this loops on the rest. MSG_NOSIGNAL turns a client that
// hung up into an error return instead of a SIGPIPE that would end the whole test program.
void writeAll(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        ssize_t n = send(fd, s.data() + done, s.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// The length is computed from the body so the client knows where the reply ends. The close header
// matches serve(), which handles one request per connection.
std::string httpReply(int code, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(code) + " Whatever\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// A tiny HTTP server on 127.0.0.1: one thread per connection, each reads the
// request and hands it to the test's handler.
class LoopbackServer {
public:
    using Handler = std::function<void(LoopbackServer&, int fd, const std::string& request)>;

    // The socket and the pipe must exist before the acceptor thread starts, since its loop polls
    // both. Nothing is thrown on failure, so a test has to check ok() first.
    explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
        listen_ = listeningSocket(true, &port_);
        if (pipe2(stop_, O_CLOEXEC) != 0) stop_[0] = stop_[1] = -1;
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~LoopbackServer() {
        // The byte is never read back, so the pipe stays readable and wakes each thread that polls
        // it: the acceptor, the request readers and holdUntilHangUp(). A handler blocked on
        // anything else has to end by itself, or the joins below wait for it.
        ssize_t ignored = write(stop_[1], "x", 1);
        (void)ignored;
        // Once the acceptor has ended, connections_ can no longer grow and is walked without a
        // lock. The descriptors are closed last because the threads poll them until they are
        // joined.
        acceptor_.join();
        for (auto& t : connections_) t.join();
        close(listen_);
        close(stop_[0]);
        close(stop_[1]);
    }

    bool ok() const { return listen_ >= 0 && stop_[0] >= 0; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Returns a copy made under the lock, as connection threads may still be adding.
    std::vector<std::string> requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    // Counts requests that were read completely. They are recorded before the handler runs, so
    // this succeeds even when the handler never answers; false means the limit passed first.
    bool waitForRequests(size_t n, std::chrono::milliseconds limit) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return requests_.size() >= n; });
    }

    // For handlers that never answer: returns once the client hangs up or
    // the server stops.
    void holdUntilHangUp(int fd) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        char buf[256];
        while (::poll(fds, 2, -1) > 0) {
            if (fds[1].revents) return;
            // Further bytes from the client are read and dropped. Zero from recv is an orderly
            // close and a negative value an error, and either one ends the wait.
            if (fds[0].revents && recv(fd, buf, sizeof buf, 0) <= 0) return;
        }
    }

private:
    void acceptLoop() {
        pollfd fds[2] = {{listen_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        while (::poll(fds, 2, -1) > 0 && !fds[1].revents) {
            int fd = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            // A failed accept just goes round to the next poll. Each connection gets its own
            // thread, so a handler that hangs does not keep other clients waiting.
            if (fd >= 0) connections_.emplace_back([this, fd] { serve(fd); });
        }
    }

    // Owns fd and closes it on every path, also when the request was never completed.
    void serve(int fd) {
        std::string request;
        if (readRequest(fd, request)) {
            {
                // The lock covers only the push. Held during the handler, it would block
                // requests() and waitForRequests() for as long as a handler stalls.
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(request);
            }
            changed_.notify_all();
            handler_(*this, fd, request);
        }
        close(fd);
    }

    // Reads headers and a Content-Length body; false if the server stopped.
    bool readRequest(int fd, std::string& out) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        char buf[4096];
        // The largest size_t stands for "length not known yet", so the loop keeps reading until
        // the header's end turns up and the real total replaces it.
        size_t want = std::string::npos;
        while (out.size() < want) {
            if (::poll(fds, 2, -1) <= 0 || fds[1].revents) return false;
            ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return false;
            out.append(buf, static_cast<size_t>(n));
            // Searches everything received so far, since the blank line can be split across two
            // recv calls.
            size_t end = out.find("\r\n\r\n");
            if (end != std::string::npos && want == std::string::npos) {
                size_t len = 0;
                size_t cl = out.find("Content-Length: ");
                // 16 is the length of "Content-Length: ", and stoul stops at the line end after
                // the digits. The check against end ignores the same words inside a body.
                if (cl != std::string::npos && cl < end) len = std::stoul(out.substr(cl + 16));
                // The total is headers, the four bytes of the blank line, and the body. "GET /
                // HTTP/1.1" followed directly by the blank line has end at 14 and no body, so 18
                // bytes are wanted.
                want = end + 4 + len;
            }
        }
        return true;
    }

    // Called from the connection threads without a lock, possibly several at once, so a handler
    // with shared state must guard it itself.
    Handler handler_;
    int listen_ = -1, port_ = 0;
    int stop_[2] = {-1, -1};
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // only the acceptor adds, joined after it
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> requests_;
};

// Stands in as a request's owner and raises a flag when destroyed, which shows the moment the last
// reference goes. The flag must outlive it.
class Tracker : public eng::Ref {
public:
    explicit Tracker(bool* gone) : gone_(gone) {}
    ~Tracker() override { *gone_ = true; }

private:
    bool* gone_;
};

// The code starts at -1 because a failed transfer reports 0; the two stay distinguishable.
struct Delivery {
    bool called = false, succeed = false;
    long code = -1;
    std::string tag, error, data;
};

// The callback keeps a bare pointer, so the Delivery must live until the callback has run or the
// client has dropped the request.
eng::Ptr<eng::HttpRequest> request(const std::string& url, Delivery* into, const std::string& tag = "") {
    auto r = eng::HttpRequest::create();
    r->url = url;
    r->tag = tag;
    r->callback = [into](eng::HttpResponse& res) {
        into->called = true;
        into->succeed = res.succeed;
        into->code = res.responseCode;
        // Read through the response's request, which also checks that the response leads back to
        // the right one.
        into->tag = res.request->tag;
        into->error = res.errorBuffer;
        into->data = res.data;
    };
    return r;
}

// Polls like the frame loop does, until `done` or the limit.
bool pollUntil(eng::HttpClient& client, const std::function<bool()>& done, std::chrono::seconds limit = 8s) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Polling comes before both checks, so a result that arrives in the last round still
        // counts.
        client.poll();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
}

TEST(Http, DeliversOnThePollingThreadAndKeepsTheOwnerUntilThen) {
    LoopbackServer server([](LoopbackServer&, int fd, const std::string&) { writeAll(fd, httpReply(200, "hello, mermaid")); });
    ASSERT_TRUE(server.ok());
    eng::HttpClient client;

    bool ownerGone = false;
    bool inPoll = false;
    bool ownerAliveInCallback = false;
    std::thread::id callbackThread;
    Delivery got;
    {
        // The inner block ends the test's own reference, leaving the client as the only holder of
        // the request and its owner.
        auto r = request(server.url("/hello?x=1"), &got, "greeting");
        r->headers = {"X-Corvella-Test: yes"};
        r->owner = eng::make<Tracker>(&ownerGone);
        // Copied before the callback is replaced, and captured by value below because this local
        // is gone by the time the callback runs.
        auto fill = r->callback;
        r->callback = [&, fill](eng::HttpResponse& res) {
            EXPECT_TRUE(inPoll) << "callbacks run only inside poll()";
            callbackThread = std::this_thread::get_id();
            ownerAliveInCallback = !ownerGone;
            fill(res);
        };
        client.send(r);
    }
    EXPECT_EQ(client.pending(), 1);
    EXPECT_FALSE(ownerGone) << "the request holds its owner";

    // A loop of its own instead of pollUntil(), because inPoll has to be raised around exactly the
    // poll() call.
    auto deadline = std::chrono::steady_clock::now() + 8s;
    while (!got.called && std::chrono::steady_clock::now() < deadline) {
        inPoll = true;
        client.poll();
        inPoll = false;
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(got.called);
    EXPECT_TRUE(got.succeed) << got.error;
    EXPECT_EQ(got.code, 200);
    EXPECT_EQ(got.data, "hello, mermaid");
    EXPECT_EQ(got.tag, "greeting");
    EXPECT_TRUE(got.error.empty()) << got.error;
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(ownerAliveInCallback);
    EXPECT_TRUE(ownerGone) << "the request and its owner go after the callback";
    EXPECT_EQ(client.pending(), 0);

    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test. The query must
    // arrive as part of the request line.
    EXPECT_EQ(seen[0].rfind("GET /hello?x=1 HTTP/1.1\r\n", 0), 0u) << seen[0];
    EXPECT_NE(seen[0].find("X-Corvella-Test: yes\r\n"), std::string::npos) << seen[0];
}

TEST(Http, PostSendsTheBody) {
    LoopbackServer server([](LoopbackServer&, int fd, const std::string& req) {
        // Echoes whatever follows the blank line, so the reply shows the body as the server
        // received it.
        writeAll(fd, httpReply(200, req.substr(req.find("\r\n\r\n") + 4)));
    });
    ASSERT_TRUE(server.ok());
    eng::HttpClient client;
    Delivery got;
    auto r = request(server.url("/collect"), &got);
    r->type = eng::HttpRequest::Type::Post;
    // The explicit length of 30 keeps the zero byte and the six letters after it; without it the
    // string would end after 23 bytes.
    r->body = std::string("v=1&t=screenview&cd=Spa\0binary", 30);
    client.send(r);
    ASSERT_TRUE(pollUntil(client, [&] { return got.called; }));
    EXPECT_TRUE(got.succeed) << got.error;
    EXPECT_EQ(got.data, r->body);
    EXPECT_EQ(server.requests().at(0).rfind("POST /collect ", 0), 0u);
}

TEST(Http, AnyHttpStatusIsACompletedTransfer) {
    for (int code : {204, 301, 404, 503}) {
        SCOPED_TRACE(code);
        LoopbackServer server([code](LoopbackServer&, int fd, const std::string&) {
            // A 204 reply carries no body by the HTTP rules. The 301 has no Location header, so
            // there is nowhere to follow it to and the code itself must reach the callback.
            writeAll(fd, httpReply(code, code == 204 ? "" : "status page"));
        });
        ASSERT_TRUE(server.ok());
        eng::HttpClient client;
        Delivery got;
        client.send(request(server.url("/"), &got));
        ASSERT_TRUE(pollUntil(client, [&] { return got.called; }));
        EXPECT_TRUE(got.succeed) << got.error;
        EXPECT_EQ(got.code, code);
    }
}

TEST(Http, DeadSlowAndGarbageServersFailWithoutHanging) {
    int closedPort = 0;
    // Bound but not listening: connections are refused, and no one else can
    // take the port meanwhile.
    int closedFd = listeningSocket(false, &closedPort);
    ASSERT_GE(closedFd, 0);
    LoopbackServer silent([](LoopbackServer& s, int fd, const std::string&) { s.holdUntilHangUp(fd); });
    LoopbackServer garbage([](LoopbackServer&, int fd, const std::string&) {
        // The length is given because the bytes include a zero, which would otherwise cut the
        // string short.
        writeAll(fd, std::string("\x16\x03\x01\x02\x00 not http at all\xff\xfe\r\n\r\n", 27));
    });
    ASSERT_TRUE(silent.ok() && garbage.ok());

    struct Case {
        const char* name;
        std::string url;
    } cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/"},
        {"never answers", silent.url("/slow")},
        {"garbage", garbage.url("/")},
        {"local file", "file:///etc/hostname"},
        {"other protocol", "ftp://127.0.0.1:" + std::to_string(closedPort) + "/"},
        {"not a url", "::nonsense::"},
    };
    eng::HttpClient client;
    // The server that never answers holds on until the client hangs up, so only the client's own
    // timeout ends that case. It must do so within the 8 seconds pollUntil() allows.
    client.setTimeouts(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Delivery got;
        client.send(request(c.url, &got));
        ASSERT_TRUE(pollUntil(client, [&] { return got.called; }));
        EXPECT_FALSE(got.succeed);
        EXPECT_EQ(got.code, 0);
        EXPECT_FALSE(got.error.empty());
        EXPECT_TRUE(got.data.empty()) << got.data;
    }
    EXPECT_EQ(client.pending(), 0);
    close(closedFd);
}

TEST(Http, CallbacksRunInCompletionOrderNotSendingOrder) {
    // Declared before the server, so they are destroyed after its threads were joined; the handler
    // uses all three by reference.
    std::mutex m;
    std::condition_variable cv;
    bool releaseSlow = false;
    LoopbackServer server([&](LoopbackServer&, int fd, const std::string& req) {
        if (req.rfind("GET /slow", 0) == 0) {
            std::unique_lock<std::mutex> lock(m);
            // This wait does not watch the server's stop pipe. The limit lets the destructor's
            // join finish when a failed assertion leaves the test before the release.
            cv.wait_for(lock, 8s, [&] { return releaseSlow; });
        }
        // Skips the five characters "GET /" and takes four, so "GET /slow" is answered with
        // "slow".
        writeAll(fd, httpReply(200, req.substr(5, 4)));
    });
    ASSERT_TRUE(server.ok());
    eng::HttpClient client;
    std::vector<std::string> order;
    for (const char* path : {"/slow", "/fast"}) {
        auto r = eng::HttpRequest::create();
        r->url = server.url(path);
        // Needs no lock, since callbacks run inside poll() on this thread.
        r->callback = [&order](eng::HttpResponse& res) { order.push_back(res.data); };
        client.send(r);
    }
    // The slow reply is released only after a first delivery was seen, so the order does not
    // depend on timing.
    ASSERT_TRUE(pollUntil(client, [&] { return !order.empty(); }));
    {
        std::lock_guard<std::mutex> lock(m);
        releaseSlow = true;
    }
    cv.notify_all();
    ASSERT_TRUE(pollUntil(client, [&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
}

TEST(Http, ShutdownAbandonsAHungRequestAndLaterSendsAreDropped) {
    LoopbackServer silent([](LoopbackServer& s, int fd, const std::string&) { s.holdUntilHangUp(fd); });
    ASSERT_TRUE(silent.ok());
    // Shared with the stopper thread, so the client still exists if that thread has to be left
    // behind.
    auto client = std::make_shared<eng::HttpClient>();
    bool ownerGone = false;
    Delivery got;
    auto r = request(silent.url("/hang"), &got);
    r->owner = eng::make<Tracker>(&ownerGone);
    client->send(r);
    r = nullptr;
    // Waits until the server has read the request; otherwise shutdown() might meet one that was
    // still on its way out.
    ASSERT_TRUE(silent.waitForRequests(1, 5s)) << "the request is in flight";

    // A guard against a hang, not a speed test: the default timeouts would
    // keep the transfer for seconds.
    std::promise<void> stopped;
    auto done = stopped.get_future();
    std::thread stopper([client, &stopped] {
        client->shutdown();
        stopped.set_value();
    });
    if (done.wait_for(3s) != std::future_status::ready) {
        // Joining would hang as well, and destroying a joinable std::thread ends the program, so
        // the thread is let go before failing.
        stopper.detach();
        FAIL() << "shutdown() hung on the request in flight";
    }
    stopper.join();

    EXPECT_EQ(client->pending(), 0);
    EXPECT_TRUE(ownerGone) << "dropped requests release their owners";
    client->poll();
    EXPECT_FALSE(got.called) << "no callback after shutdown";

    // Watching starts only here, so the single line expected below comes from the refused send and
    // not from the shutdown.
    LogWatch watch;
    Delivery late;
    client->send(request(silent.url("/late"), &late));
    client->poll();
    EXPECT_FALSE(late.called);
    EXPECT_EQ(client->pending(), 0);
    EXPECT_EQ(watch.lines().size(), 1u);
    client->shutdown();  // again: nothing to do
}

}  // namespace
