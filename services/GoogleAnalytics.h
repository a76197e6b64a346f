#pragma once
// One screen-view hit per scene built, sent through the engine's HTTP client.
// The layer draws nothing; the request keeps it alive until the answer came.
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/scene/Layer.h"

class GoogleAnalytics : public eng::Layer {
public:
    static eng::Ptr<GoogleAnalytics> create();
    GoogleAnalytics();
    ~GoogleAnalytics() override;
    const char* className() const override { return "GoogleAnalytics"; }

    void call_google_analytics(const char* screenName);
    // What each scene does once: a sender of its own, added to the scene, sends the hit.
    static void sendScreenView(eng::Node* scene, const char* screenName);
    void onHttpRequestCompleted(eng::HttpResponse& response);

    // Where hits go: scheme://host[:port]. Empty or "none" records hits without sending.
    static void setEndpoint(const std::string& endpoint);
    // Every hit's URL, in order, whether it was sent or not.
    static const std::vector<std::string>& hits();
    // Senders whose scene has gone while their request waits for its answer:
    // each lives on, one node outside every scene, until the answer came.
    static int waitingWithoutAScene();
};
