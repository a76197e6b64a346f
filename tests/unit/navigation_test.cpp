// Moving between scenes by name: only the first change asked for before the
// next frame counts. The scene that asked is leaving, so what else it asks
// for (a second finger, a timer in the same frame) is not even built.
#include <gtest/gtest.h>

#include <algorithm>

#include "../engine/GlFixture.h"
#include "../engine/LogWatch.h"
#include "engine/base/AssetGate.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "ui/Navigation.h"

using namespace eng;

namespace {

int g_built[int(ui::SceneId::Count)];

template <ui::SceneId id>
Ptr<Scene> countedScene() {
    ++g_built[int(id)];
    return Scene::create();
}

class NavigationTest : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        attachWindow(768, 1024);
        std::fill(std::begin(g_built), std::end(g_built), 0);
        ui::setSceneFactory(ui::SceneId::Title, &countedScene<ui::SceneId::Title>);
        ui::setSceneFactory(ui::SceneId::Bath, &countedScene<ui::SceneId::Bath>);
        ui::setSceneFactory(ui::SceneId::DressUp, &countedScene<ui::SceneId::DressUp>);
    }
    void TearDown() override {
        for (auto id : {ui::SceneId::Title, ui::SceneId::Bath, ui::SceneId::DressUp}) ui::setSceneFactory(id, nullptr);
        Director::get().end();
        GlFixture::TearDown();
    }
    static void frame() { Director::get().mainLoop(platform::kFrameStep); }
};

TEST_F(NavigationTest, OnlyTheFirstChangeBeforeTheNextFrameCounts) {
    auto& d = Director::get();
    d.runWithScene(Scene::create());
    frame();
    ui::open(ui::SceneId::Title);
    frame();

    LogWatch watch;
    ui::open(ui::SceneId::Bath);
    ui::push(ui::SceneId::DressUp);
    ui::pop();
    EXPECT_EQ(g_built[int(ui::SceneId::Bath)], 1);
    EXPECT_EQ(g_built[int(ui::SceneId::DressUp)], 0) << "a dropped change built its scene";
    frame();
    ASSERT_EQ(d.sceneStack().size(), 1u);
    EXPECT_EQ(d.runningScene(), d.sceneStack()[0].get());
    EXPECT_EQ(watch.lines(), (std::vector<std::string>(
                                 2, "navigation: a scene change is already on its way; this one is dropped")));

    ui::push(ui::SceneId::DressUp);
    frame();
    EXPECT_EQ(d.sceneStack().size(), 2u) << "after the switch, changes count again";
}

// A gate whose sets are out until let in; what waits for them is kept.
struct HeldGate : AssetGate {
    std::vector<std::string> in;
    std::vector<std::pair<std::string, std::function<void()>>> waiting;
    bool ready(const std::string& set) override { return std::find(in.begin(), in.end(), set) != in.end(); }
    void request(const std::string& set, std::function<void()> done) override { waiting.emplace_back(set, done); }
    void arrive(const std::string& set) {
        in.push_back(set);
        for (auto& w : waiting)
            if (w.first == set) w.second();
    }
};

// Over a network a change whose files are still out waits: the running
// scene goes on, nothing of the new one is built, and it opens once they
// are in, unless the player asked for another change meanwhile.
TEST_F(NavigationTest, AChangeWaitsForItsFilesAndALaterOneCallsItOff) {
    auto& d = Director::get();
    HeldGate gate;
    setAssetGate(&gate);
    d.runWithScene(Scene::create());
    frame();
    Scene* menu = d.runningScene();

    LogWatch watch;
    ui::open(ui::SceneId::Bath);
    frame();
    EXPECT_EQ(g_built[int(ui::SceneId::Bath)], 0);
    EXPECT_EQ(d.runningScene(), menu) << "the running scene goes on while the files come";
    EXPECT_EQ(watch.lines(), std::vector<std::string>{
                                 "navigation: the files of BathView are on their way; it opens once they are in"});
    gate.arrive("BathView");
    frame();
    EXPECT_EQ(g_built[int(ui::SceneId::Bath)], 1);
    EXPECT_NE(d.runningScene(), menu);

    // Asked for the dress-up, then the title (at hand): the title opens,
    // and the dress-up's files arriving later change nothing.
    frame();
    gate.in.push_back(ui::sceneName(ui::SceneId::Title));
    ui::push(ui::SceneId::DressUp);
    ui::open(ui::SceneId::Title);
    frame();
    EXPECT_EQ(g_built[int(ui::SceneId::Title)], 1);
    gate.arrive("Mermaid_Dressup");
    frame();
    EXPECT_EQ(g_built[int(ui::SceneId::DressUp)], 0) << "a change called off opened after all";
    EXPECT_EQ(d.sceneStack().size(), 1u);
    setAssetGate(nullptr);
}

}  // namespace
