/*
 * Builds a screen-view URL, records it and, if an endpoint is set, sends it as a GET request. Each
 * hit gets its own layer, which is added to the scene and then held by its request too, so it can
 * outlast the scene. The endpoint, the list of live senders and the record of hits are shared by
 * all senders, and the answer is only logged.
 */
#include "services/GoogleAnalytics.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace {
constexpr const char* kAppName = "Corvella";  // already URL-encoded
constexpr const char* kTrackingId = CORVELLA_TRACKING_ID;
constexpr const char* kApplicationId = CORVELLA_APPLICATION_ID;
constexpr const char* kAppVersion = "43.1.2";

// A function-local static is built on first use, so it is ready however early a caller in another
// file's static setup comes.
std::string& endpoint() {
    static std::string e = CORVELLA_ANALYTICS_ENDPOINT;
    return e;
}

// These are plain pointers that keep nothing alive: the constructor adds each sender and the
// destructor removes it, so no entry outlives its object.
std::vector<const GoogleAnalytics*>& liveSenders() {
    static std::vector<const GoogleAnalytics*> live;
    return live;
}

std::vector<std::string>& hitLog() {
    static std::vector<std::string> h;
    return h;
}
// An answer as one log line: at most kAnswerShown bytes, each byte that is
// not printable ASCII written as \xNN.
constexpr size_t kAnswerShown = 256;
// The limit counts bytes of the answer, not of the result: a newline becomes the four characters
// \x0a, so 256 such bytes give 1024 characters. A longer answer also gets its full size appended.
std::string printable(const std::string& body) {
    std::string out;
    for (size_t i = 0; i < body.size() && i < kAnswerShown; ++i) {
        auto c = static_cast<unsigned char>(body[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += char(c);
        } else {
            // Room for the backslash, the x, two hex digits and the closing zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (body.size() > kAnswerShown) out += "... (" + std::to_string(body.size()) + " bytes)";
    return out;
}

// The endpoint's path joined to "collect" by exactly one slash, whether the
// endpoint is written with a trailing slash or not.
std::string collectUrl() {
    // Works on a copy, so the stored endpoint keeps its slashes. An empty endpoint yields
    // "/collect", which is recorded but not sent.
    std::string base = endpoint();
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/collect";
}
}  // namespace

// "none" is stored as an empty string, so the sending code has one case to test.
void GoogleAnalytics::setEndpoint(const std::string& e) { endpoint() = e == "none" ? "" : e; }
const std::vector<std::string>& GoogleAnalytics::hits() { return hitLog(); }

eng::Ptr<GoogleAnalytics> GoogleAnalytics::create() {
    auto layer = eng::make<GoogleAnalytics>();
    layer->init();
    return layer;
}

void GoogleAnalytics::sendScreenView(eng::Node* scene, const char* screenName) {
    auto sender = create();
    scene->addChild(sender);
    sender->call_google_analytics(screenName);
}

// Touches pass through: the layer has no handlers of its own.
GoogleAnalytics::GoogleAnalytics() {
    setTouchEnabled(true);
    liveSenders().push_back(this);
}

GoogleAnalytics::~GoogleAnalytics() {
    auto& live = liveSenders();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// A sender without a parent is no longer in a scene, or has not yet been added to one.
int GoogleAnalytics::waitingWithoutAScene() {
    const auto& live = liveSenders();
    return int(std::count_if(live.begin(), live.end(), [](const GoogleAnalytics* s) { return !s->parent(); }));
}

// The screen name is joined to the URL as it stands, so it must not be null and must need no
// URL-encoding.
void GoogleAnalytics::call_google_analytics(const char* screenName) {
    eng::Size win = eng::Director::get().winSize();
    std::string sr = std::to_string(int(win.width)) + "x" + std::to_string(int(win.height));
    std::string cid = std::string(kAppName) + kTrackingId;
    std::string url = collectUrl() + "?v=1&ul=en-us&t=appview&sr=" + sr + "&an=" + kAppName +
                      "&a=448166238&tid=" + kTrackingId + "&aid=" + kApplicationId + "&cid=" + cid +
                      "&_u=.sB&av=" + kAppVersion + "&_v=ma1b3&cd=" + screenName + "&qt=2500&z=185";
    // Recorded ahead of the endpoint test, so hits() also lists what is not sent.
    eng::appendToRecord(hitLog(), url);
    if (endpoint().empty()) return;

    auto request = eng::HttpRequest::create();
    request->type = eng::HttpRequest::Type::Get;
    request->url = url;
    request->tag = "POST test1";
    // The callback captures a bare this; the reference held here keeps the sender alive for it
    // after the scene has let go.
    request->owner = eng::Ptr<eng::Ref>(this);
    request->callback = [this](eng::HttpResponse& r) { onHttpRequestCompleted(r); };
    eng::HttpClient::get().send(request);
}

void GoogleAnalytics::onHttpRequestCompleted(eng::HttpResponse& response) {
    // The tag is read through the request, so an answer without one is dropped before anything is
    // logged.
    if (!response.request) return;
    const std::string& tag = response.request->tag;
    if (!tag.empty()) eng::log("%s completed", tag.c_str());

    int status = int(response.responseCode);
    char text[64];
    std::snprintf(text, sizeof text, "HTTP Status Code: %d, tag = %s", status, tag.c_str());
    eng::log("response code: %d", status);
    eng::log("response code: %s", text);
    if (status == 200) eng::log("Success. Thank You");

    if (!response.succeed) {
        eng::warn("response failed");
        eng::warn("error buffer: %s", response.errorBuffer.c_str());
        return;
    }
    // Standard output belongs to whoever runs the game (the headless driver
    // writes its dumps there), so the answer goes to the log, cut short.
    eng::log("Http Test, dump data: %s", printable(response.data).c_str());
}
