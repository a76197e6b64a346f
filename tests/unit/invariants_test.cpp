// The monkey's invariants, one broken at a time on a real stage: each names
// what broke, and a stage where all hold passes.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <string>

#include "../engine/GlFixture.h"
#include "app/driver/Invariants.h"
#include "engine/net/HttpClient.h"
#include "services/GoogleAnalytics.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "services/GameState.h"
#include "ui/SceneLayer.h"

using namespace eng;

namespace {

// A scene layer with one counter of its own, allowed 0 to 3, under any class name.
struct ProbeLayer : ui::SceneLayer {
    const char* name = "ProbeLayer";
    int counter = 0;
    const char* className() const override { return name; }
    void describe(ui::SceneState& state) const override {
        SceneLayer::describe(state);
        state.range("counter", counter, 0, 3);
    }
};

struct Probe {
    Ptr<Scene> scene = Scene::create();
    Ptr<ProbeLayer> layer = make<ProbeLayer>();
    explicit Probe(const char* name = "ProbeLayer") {
        layer->name = name;
        layer->init();
        scene->addChild(layer);
    }
};

class InvariantsTest : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        attachWindow(768, 1024);
        saved_ = gameState;
    }
    void TearDown() override {
        gameState = saved_;
        Director::get().end();
        GlFixture::TearDown();
    }
    static void frame() { Director::get().mainLoop(platform::kFrameStep); }
    GameState saved_;
};

TEST_F(InvariantsTest, EachBrokenInvariantIsNamed) {
    Probe cover("Mermaid_Dressup");
    struct Case {
        const char* name;
        std::function<void(Probe&)> breakIt;  // on the running probe scene
        const char* reportHas;                // null: everything holds
    } cases[] = {
        {"all hold", [](Probe&) {}, nullptr},
        {"a position that is not a number",
         [](Probe& p) {
             auto n = Node::create();
             n->setName("lost");
             n->setPosition(NAN, 3);
             p.layer->addChild(n);
         },
         "/ProbeLayer/lost: position is not finite"},
        {"an endless scale", [](Probe& p) { p.layer->setScaleY(INFINITY); }, "scale is not finite"},
        {"a heroine that does not exist", [](Probe&) { gameState.girlid = 3; }, "shared state: girlid = 3"},
        {"a colour channel past 255", [](Probe&) { gameState.new_eyeshad_left_G = 256; },
         "new_eyeshad_left_G = 256 (outside 0..255)"},
        {"a scene member outside its range", [](Probe& p) { p.layer->counter = 4; },
         "ProbeLayer scene member counter = 4 (outside 0..3)"},
        {"two scenes that are not the make-up pair",
         [&](Probe&) {
             Director::get().pushScene(cover.scene);
             frame();
         },
         "the scene stack holds ProbeLayer, Mermaid_Dressup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameState = saved_;
        Probe probe;
        Director::get().replaceAll(probe.scene);
        frame();
        driver::Invariants invariants;
        ASSERT_EQ(invariants.check(), "");
        c.breakIt(probe);
        std::string report = invariants.check();
        if (c.reportHas) {
            EXPECT_NE(report.find(c.reportHas), std::string::npos) << report;
        } else {
            EXPECT_EQ(report, "");
        }
    }
}

// Every road leads back to the title screen; whatever a visit left alive
// shows there as a count that differs from the first visit's.
TEST_F(InvariantsTest, TheTitleScreenStartsWithTheSameLiveObjectsEachTime) {
    driver::Invariants invariants;
    auto visit = [&](const char* name) {
        Probe p(name);
        Director::get().replaceAll(p.scene);
        frame();
        return invariants.check();
    };
    EXPECT_EQ(visit("TitleScreen"), "");
    EXPECT_EQ(visit("Elsewhere"), "");
    EXPECT_EQ(visit("TitleScreen"), "") << "a clean second visit";

    Ptr<Node> leaked = Node::create();  // as if a scene kept a node beyond its life
    EXPECT_EQ(visit("Elsewhere"), "");
    std::string report = visit("TitleScreen");
    EXPECT_NE(report.find("the title screen starts with"), std::string::npos) << report;
}

// A scene's screen-view sender lives on after its scene while its request
// waits for the answer (here: a loopback server that takes the connection and
// never answers). That is the game as it runs, not a leak; a real leak still
// shows beside it.
TEST_F(InvariantsTest, ASenderWaitingForItsAnswerIsNoLeak) {
    int silent = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(silent, 8), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    GoogleAnalytics::setEndpoint("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)));

    driver::Invariants invariants;
    auto visit = [&](const char* name, bool sends) {
        Probe p(name);
        if (sends) GoogleAnalytics::sendScreenView(p.scene.get(), name);
        Director::get().replaceAll(p.scene);
        frame();
        return invariants.check();
    };
    EXPECT_EQ(visit("TitleScreen", false), "");
    EXPECT_EQ(visit("Elsewhere", true), "");
    EXPECT_EQ(visit("Elsewhere", true), "");
    EXPECT_GE(HttpClient::get().pending(), 2) << "both requests still wait";
    EXPECT_EQ(visit("TitleScreen", false), "") << "two senders wait for their answers";

    Ptr<Node> leaked = Node::create();
    EXPECT_EQ(visit("Elsewhere", false), "");
    std::string report = visit("TitleScreen", false);
    EXPECT_NE(report.find("the title screen starts with"), std::string::npos) << report;

    GoogleAnalytics::setEndpoint("none");
    close(silent);
}

}  // namespace
