// Menus on a running scene, fed touches the way the platform does (frame
// points through the director): a button acts when the touch that pressed it
// is released on it, menus that cannot take a touch let it through, and an
// ordinary menu gets touches ahead of menus and layers registered later in
// the order.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GlFixture.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"

using namespace eng;

namespace {

using Path = std::vector<std::pair<TouchPhase, Vec2>>;

// View points (origin top-left). The menu sits at the middle of the 768x1024
// window and its 100x50 button at the menu's origin, so the button covers
// view x 334..434, y 487..537.
const Vec2 kOn(384, 512), kOnEdge(430, 530), kOff(700, 100), kRightOfIt(584, 512);

struct RecordingLayer : Layer {
    int began = 0;
    void touchesBegan(const TouchSet& t) override { began += int(t.size()); }
};

// A menu that, as some game screens do, asks for touches after the layers
// and lets them go on.
struct PassThroughMenu : Menu {
    void registerWithTouchDispatcher() override {
        Director::get().touchDispatcher().addTargetedHandler(this, 0, false);
    }
};

class MenuTest : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        attachWindow(768, 1024);
        writePng("button.png", solidImage(100, 50, 0x3080ffffu));
        writePng("button_on.png", solidImage(100, 50, 0xff8030ffu));
        scene_ = Scene::create();
        layer_ = make<RecordingLayer>();
        layer_->init();
        layer_->setTouchEnabled(true);
        scene_->addChild(layer_);
        holder_ = Node::create();
        scene_->addChild(holder_);
    }

    void TearDown() override {
        Director::get().end();
        GlFixture::TearDown();
    }

    Ptr<MenuItemImage> button(int& presses, Vec2 at = {0, 0}) {
        auto item = MenuItemImage::create("button.png", "button_on.png", [&presses](MenuItem*) { ++presses; });
        item->setPosition(at);
        return item;
    }

    void run() {
        Director::get().runWithScene(scene_);
        Director::get().mainLoop(kFrame);
    }

    void send(TouchPhase phase, Vec2 viewPoint, int id = 1) {
        Director::get().handleTouches(phase, {id}, {viewPoint});
    }
    void tap(Vec2 viewPoint, int id = 1) {
        send(TouchPhase::Began, viewPoint, id);
        send(TouchPhase::Ended, viewPoint, id);
    }

    static constexpr float kFrame = platform::kFrameStep;
    Ptr<Scene> scene_;
    Ptr<RecordingLayer> layer_;
    Ptr<Node> holder_;
};

struct PathCase {
    const char* name;
    Path path;
    int presses;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

const PathCase kPathCases[] = {
    {"Tap", {{TouchPhase::Began, kOn}, {TouchPhase::Ended, kOn}}, 1},
    {"SlidWithinTheButton", {{TouchPhase::Began, kOn}, {TouchPhase::Moved, kOnEdge}, {TouchPhase::Ended, kOnEdge}}, 1},
    {"ReleasedOutside", {{TouchPhase::Began, kOn}, {TouchPhase::Ended, kOff}}, 0},
    {"DraggedOffAndReleased", {{TouchPhase::Began, kOn}, {TouchPhase::Moved, kOff}, {TouchPhase::Ended, kOff}}, 0},
    {"DraggedOffAndBack",
     {{TouchPhase::Began, kOn}, {TouchPhase::Moved, kOff}, {TouchPhase::Moved, kOn}, {TouchPhase::Ended, kOn}},
     1},
    {"BeganOutsideSlidOn", {{TouchPhase::Began, kOff}, {TouchPhase::Moved, kOn}, {TouchPhase::Ended, kOn}}, 0},
    {"Cancelled", {{TouchPhase::Began, kOn}, {TouchPhase::Cancelled, kOn}}, 0},
};

class MenuRelease : public MenuTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(MenuRelease, ActsOnlyWhenReleasedOnThePressedButton) {
    const PathCase& c = GetParam();
    int presses = 0;
    auto item = button(presses);
    holder_->addChild(Menu::create({item}));
    run();
    for (auto& [phase, at] : c.path) send(phase, at);
    EXPECT_EQ(presses, c.presses);
    EXPECT_FALSE(item->isSelected());
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuRelease, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, PressedButtonShowsItsSelectedPicture) {
    int presses = 0;
    auto item = button(presses);
    holder_->addChild(Menu::create({item}));
    run();
    auto shown = [&] { return item->normalImage()->isVisible() ? "normal" : "selected"; };
    EXPECT_STREQ(shown(), "normal");
    send(TouchPhase::Began, kOn);
    EXPECT_TRUE(item->isSelected());
    EXPECT_STREQ(shown(), "selected");
    EXPECT_TRUE(item->selectedImage()->isVisible());
    send(TouchPhase::Moved, kOff);
    EXPECT_STREQ(shown(), "normal");
    send(TouchPhase::Moved, kOn);
    EXPECT_STREQ(shown(), "selected");
    send(TouchPhase::Ended, kOn);
    EXPECT_STREQ(shown(), "normal");
    EXPECT_EQ(presses, 1);
}

// Swatches are white pictures tinted on the button: the tint and the
// opacity must reach whichever picture the button shows, pressed or not.
TEST_F(MenuTest, TintAndOpacityReachTheButtonsPictures) {
    writePng("white.png", solidImage(4, 4, 0xffffffffu));
    int presses = 0;
    auto item = MenuItemImage::create("white.png", "white.png", [&](MenuItem*) { ++presses; });
    item->setAnchorPoint(Vec2(0, 0));
    item->setColor(Color3B{200, 100, 0});
    item->setOpacity(128);
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed ? "pressed" : "normal");
        if (pressed) item->selected();
        auto canvas = RenderTexture::create(4, 4);
        canvas->beginWithClear(0, 0, 0, 0);
        canvas->drawNode(item.get());
        canvas->end();
        EXPECT_TRUE(colourNear(canvas->readImage().pixel(2, 2), 0xc8640080u, 2));
    }
}

struct RefuseCase {
    const char* name;
    std::function<void(Node* holder, Menu* menu, MenuItem* item)> setup;
    int presses, layerTouches;
};

void PrintTo(const RefuseCase& c, std::ostream* os) { *os << c.name; }

const RefuseCase kRefuseCases[] = {
    {"EnabledAndVisibleTakesIt", [](Node*, Menu*, MenuItem*) {}, 1, 0},
    {"DisabledMenu", [](Node*, Menu* m, MenuItem*) { m->setEnabled(false); }, 0, 1},
    {"DisabledItem", [](Node*, Menu*, MenuItem* i) { i->setEnabled(false); }, 0, 1},
    {"InvisibleItem", [](Node*, Menu*, MenuItem* i) { i->setVisible(false); }, 0, 1},
    {"InvisibleMenu", [](Node*, Menu* m, MenuItem*) { m->setVisible(false); }, 0, 1},
    {"InvisibleParent", [](Node* h, Menu*, MenuItem*) { h->setVisible(false); }, 0, 1},
    {"ItemMovedAway", [](Node*, Menu*, MenuItem* i) { i->setPosition(-300, 0); }, 0, 1},
};

class MenuRefuses : public MenuTest, public ::testing::WithParamInterface<RefuseCase> {};

TEST_P(MenuRefuses, TouchGoesThroughToTheLayer) {
    const RefuseCase& c = GetParam();
    int presses = 0;
    auto item = button(presses);
    auto menu = Menu::create({item});
    holder_->addChild(menu);
    run();
    c.setup(holder_.get(), menu.get(), item.get());
    tap(kOn);
    EXPECT_EQ(presses, c.presses);
    EXPECT_EQ(layer_->began, c.layerTouches);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuRefuses, ::testing::ValuesIn(kRefuseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, OrdinaryMenuIsAskedBeforeAPassThroughMenuOverIt) {
    int ordinaryPresses = 0, overPresses = 0, overOnlyPresses = 0;
    auto ordinary = Menu::create({button(ordinaryPresses)});
    holder_->addChild(ordinary);
    auto over = make<PassThroughMenu>();
    over->initWithItems({button(overPresses), button(overOnlyPresses, {200, 0})});
    holder_->addChild(over, 10);  // drawn on top
    run();

    tap(kOn);
    EXPECT_EQ(ordinaryPresses, 1);
    EXPECT_EQ(overPresses, 0) << "the ordinary menu should have kept the touch";
    EXPECT_EQ(layer_->began, 0);

    // Where only the pass-through menu has a button, it acts and the layer
    // still hears the touch.
    tap(kRightOfIt);
    EXPECT_EQ(overOnlyPresses, 1);
    EXPECT_EQ(ordinaryPresses, 1);
    EXPECT_EQ(layer_->began, 1);
}

TEST_F(MenuTest, SecondFingerIsIgnoredWhileOneIsDown) {
    int presses = 0;
    auto item = button(presses);
    holder_->addChild(Menu::create({item}));
    run();
    send(TouchPhase::Began, kOn, 1);
    send(TouchPhase::Began, kOn, 2);
    EXPECT_EQ(layer_->began, 1) << "the menu does not take a second touch";
    send(TouchPhase::Ended, kOn, 2);
    EXPECT_EQ(presses, 0);
    send(TouchPhase::Ended, kOn, 1);
    EXPECT_EQ(presses, 1);
}

// A screen that rebuilds its buttons while a finger is on one: the menu must
// forget the pressed button rather than touch it after it is gone.
TEST_F(MenuTest, ButtonRemovedWhilePressed) {
    int presses = 0;
    auto menu = Menu::create({button(presses)});
    holder_->addChild(menu);
    run();
    send(TouchPhase::Began, kOn);
    menu->removeAllChildren();  // the menu held the only reference
    send(TouchPhase::Moved, kOff);
    send(TouchPhase::Moved, kOn);
    send(TouchPhase::Ended, kOn);
    EXPECT_EQ(presses, 0);
    // The menu works again for a new button.
    menu->addItem(button(presses));
    tap(kOn);
    EXPECT_EQ(presses, 1);
}

// The button's action takes its own menu off the stage (a dialog closing).
TEST_F(MenuTest, ActionRemovesItsOwnMenu) {
    int presses = 0;
    auto item = MenuItemImage::create("button.png", "", [&](MenuItem* i) {
        ++presses;
        i->parent()->removeFromParent();
    });
    holder_->addChild(Menu::create({item}));
    item = nullptr;
    run();
    tap(kOn);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(holder_->children().empty());
    tap(kOn);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(layer_->began, 1);
}

}  // namespace
