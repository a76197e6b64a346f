// The pass-through panel with real touches through the director: a touch on
// one of its buttons works the button and still reaches the scene's own
// handlers, the button's action first on release; an ordinary menu over the
// same spot keeps the touch from both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/GlFixture.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "ui/MenuPanel.h"

using namespace eng;

namespace {

// View points (origin top-left) in the 768 x 1024 window: the panels sit at
// its middle with their 100 x 50 button at the panel's origin.
const Vec2 kOnButton(384, 512), kSlidOnButton(400, 520);

struct Recorder {
    std::vector<std::string> events;
};

struct RecordingLayer : Layer {
    Recorder* log = nullptr;
    void touchesBegan(const TouchSet&) override { log->events.push_back("layer began"); }
    void touchesMoved(const TouchSet&) override { log->events.push_back("layer moved"); }
    void touchesEnded(const TouchSet&) override { log->events.push_back("layer ended"); }
};

class MenuPanelTest : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        attachWindow(768, 1024);
        writePng("box.png", solidImage(100, 50, 0xff80c0ffu));
        scene_ = Scene::create();
        auto layer = make<RecordingLayer>();
        layer->log = &log_;
        layer->init();
        layer->setTouchEnabled(true);
        scene_->addChild(layer);
    }
    void TearDown() override {
        Director::get().end();
        GlFixture::TearDown();
    }

    Ptr<MenuItemImage> button(const std::string& event) {
        return MenuItemImage::create("box.png", "box.png", [this, event](MenuItem*) { log_.events.push_back(event); });
    }
    void run() {
        Director::get().runWithScene(scene_);
        Director::get().mainLoop(platform::kFrameStep);
    }
    void send(TouchPhase phase, Vec2 at) { Director::get().handleTouches(phase, {1}, {at}); }

    Recorder log_;
    Ptr<Scene> scene_;
};

TEST_F(MenuPanelTest, ButtonAndSceneBothHearTheTouchButtonFirstOnRelease) {
    scene_->addChild(ui::MenuPanel::createWithArray({button("panel button")}), 70);
    run();
    send(TouchPhase::Began, kOnButton);
    send(TouchPhase::Moved, kSlidOnButton);
    send(TouchPhase::Ended, kSlidOnButton);
    EXPECT_EQ(log_.events, (std::vector<std::string>{"layer began", "layer moved", "panel button", "layer ended"}));
}

TEST_F(MenuPanelTest, OrdinaryMenuOverThePanelKeepsTheTouch) {
    scene_->addChild(ui::MenuPanel::createWithArray({button("panel button")}), 70);
    scene_->addChild(Menu::create({button("menu button")}), 100);
    run();
    send(TouchPhase::Began, kOnButton);
    send(TouchPhase::Ended, kOnButton);
    EXPECT_EQ(log_.events, (std::vector<std::string>{"menu button"}));
}

TEST_F(MenuPanelTest, ListFormStopsAtTheFirstNull) {
    auto a = button("a"), b = button("b"), c = button("c");
    EXPECT_EQ(ui::MenuPanel::create({a.get(), b.get(), nullptr, c.get()})->children().size(), 2u);
    EXPECT_EQ(ui::MenuPanel::create({nullptr, a.get()})->children().size(), 0u);
    EXPECT_EQ(ui::MenuPanel::create()->children().size(), 0u);
}

}  // namespace
