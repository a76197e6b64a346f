// HTTP transfers through the browser's fetch (web.js). The browser does the
// waiting and answers on the page's one thread.
#include <emscripten.h>

#include <unordered_map>

#include "engine/net/HttpTransport.h"

extern "C" {
void web_http_send(unsigned key, const char* method, const char* url, const char* headers, const char* body,
                   int bodyLength, int timeoutMs);
void web_http_abandon_all();
}

namespace eng {

namespace {

class WebHttpTransport;

// Each fetch in flight, by the key the page knows it by: whose it is (tests
// run several clients) and which transfer.
struct InFlight {
    WebHttpTransport* transport;
    uint64_t id;
};
std::unordered_map<unsigned, InFlight>& inFlight() {
    static auto* map = new std::unordered_map<unsigned, InFlight>;
    return *map;
}
unsigned g_lastKey = 0;

class WebHttpTransport : public HttpTransport {
public:
    explicit WebHttpTransport(Deliver deliver) : deliver_(std::move(deliver)) {}
    ~WebHttpTransport() override { stop(); }

    void start(HttpTransfer t) override {
        std::string headers;
        for (const std::string& h : t.headers) headers += h + "\n";
        const char* method = t.post ? "POST" : "GET";
        unsigned key = ++g_lastKey;
        inFlight()[key] = {this, t.id};
        // The browser has no connect timeout of its own; the whole transfer's stands.
        web_http_send(key, method, t.url.c_str(), headers.c_str(), t.body.data(), int(t.body.size()),
                      int(t.totalSeconds * 1000));
    }

    void stop() override {
        if (stopped_) return;
        stopped_ = true;
        auto& map = inFlight();
        for (auto it = map.begin(); it != map.end();) it = it->second.transport == this ? map.erase(it) : std::next(it);
        if (map.empty()) web_http_abandon_all();
    }

    void finished(HttpResult result) { deliver_(std::move(result)); }

private:
    Deliver deliver_;
    bool stopped_ = false;
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport(HttpTransport::Deliver deliver) {
    return std::make_unique<WebHttpTransport>(std::move(deliver));
}

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE void web_http_done(unsigned key, int ok, int status, const char* error,
                                                   const char* data, int length) {
    auto& map = eng::inFlight();
    auto it = map.find(key);
    if (it == map.end()) return;
    eng::InFlight f = it->second;
    map.erase(it);
    f.transport->finished({f.id, ok != 0, long(status), error, std::string(data, size_t(length))});
}
