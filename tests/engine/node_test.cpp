// Node geometry: where anchor, scale and rotation put a node's box, the
// round trip between world and node space, layers and scenes that place their
// corner but scale about their anchor, and view pixels to scene points
// through an exact-fit view.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "GlFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

using namespace eng;

namespace {

// Compares the lower-left corner and the size, so a box that came out with a negative width or
// height fails even if it covers the right area.
void expectRect(const Rect& got, const Rect& want, float tol = 1e-3f) {
    EXPECT_NEAR(got.minX(), want.minX(), tol);
    EXPECT_NEAR(got.minY(), want.minY(), tol);
    EXPECT_NEAR(got.size.width, want.size.width, tol);
    EXPECT_NEAR(got.size.height, want.size.height, tol);
}

void expectPoint(Vec2 got, Vec2 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

// The first fields are what the test sets on a node; box is the axis-aligned rectangle expected in
// the parent's space, with y pointing up.
struct BoxCase {
    const char* name;
    Vec2 anchor, position;
    float scaleX, scaleY, rotation;
    Rect box;  // for a 100x50 node
};

// gtest finds this overload by argument type and prints the case's name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

// A w by h box turned 45 degrees spans (w + h) / sqrt(2) both ways: (100 + 50) / 1.414 is about
// 106.07.
const float kDiag = 150 / std::sqrt(2.0f);  // 45 degrees: both sides of the box

// Unrotated and unmirrored, the low corner is position - anchor * size * scale: ScaledAboutCentre
// gives 200 - 0.5 * 200 = 100 and 100 - 0.5 * 25 = 87.5. A negative scale flips the node about its
// anchor, so MirroredAboutCorner runs from x 200 back to 100, yet its box keeps a positive width.
const BoxCase kBoxCases[] = {
    {"CentreAnchor", {0.5f, 0.5f}, {200, 100}, 1, 1, 0, {150, 75, 100, 50}},
    {"CornerAnchor", {0, 0}, {200, 100}, 1, 1, 0, {200, 100, 100, 50}},
    {"TopRightAnchor", {1, 1}, {200, 100}, 1, 1, 0, {100, 50, 100, 50}},
    {"ScaledAboutCentre", {0.5f, 0.5f}, {200, 100}, 2, 0.5f, 0, {100, 87.5f, 200, 25}},
    {"ScaledAboutCorner", {0, 0}, {200, 100}, 2, 2, 0, {200, 100, 200, 100}},
    {"MirroredAboutCentre", {0.5f, 0.5f}, {200, 100}, -1, 1, 0, {150, 75, 100, 50}},
    {"MirroredAboutCorner", {0, 0}, {200, 100}, -1, 1, 0, {100, 100, 100, 50}},
    {"QuarterTurnAboutCentre", {0.5f, 0.5f}, {200, 100}, 1, 1, 90, {175, 50, 50, 100}},
    // Clockwise about the corner: the long side now points down.
    {"QuarterTurnAboutCorner", {0, 0}, {200, 100}, 1, 1, 90, {200, 0, 50, 100}},
    {"EighthTurn", {0.5f, 0.5f}, {0, 0}, 1, 1, 45, {-kDiag / 2, -kDiag / 2, kDiag, kDiag}},
};

class BoundingBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoundingBox, InParentSpace) {
    const BoxCase& c = GetParam();
    auto n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(c.anchor);
    n->setPosition(c.position);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    expectRect(n->boundingBox(), c.box);
}

// The case name becomes the test's suffix, so names in the table must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Geometry, BoundingBox, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Changing a property after the transform was used must move the box.
TEST(NodeGeometry, TransformFollowsEveryChange) {
    // The box is read after each single change, so a setter that leaves an earlier transform in
    // use fails at its own line. The anchor point stays at (5,6) from the first move on.
    auto n = Node::create();
    n->setContentSize(Size(10, 10));
    expectRect(n->boundingBox(), {0, 0, 10, 10});
    n->setPosition(5, 6);
    expectRect(n->boundingBox(), {5, 6, 10, 10});
    n->setAnchorPoint(Vec2(1, 1));
    expectRect(n->boundingBox(), {-5, -4, 10, 10});
    n->setScale(3);
    // Growth is away from the top-right anchor: 5 - 10 * 3 = -25 and 6 - 10 * 3 = -24.
    expectRect(n->boundingBox(), {-25, -24, 30, 30});
    n->setContentSize(Size(2, 2));
    expectRect(n->boundingBox(), {-1, 0, 6, 6});
    n->setRotation(180);
    // Half a turn about the top-right corner swings the box to the other side of it, so (5,6) is
    // now its lower-left corner.
    expectRect(n->boundingBox(), {5, 6, 6, 6});
}

TEST(NodeGeometry, ConvertBetweenWorldAndNestedNodeSpace) {
    auto parent = Node::create();
    parent->setPosition(100, 100);
    parent->setRotation(90);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize(Size(20, 10));
    child->setPosition(10, 0);
    parent->addChild(child);

    // child (0,0) -> parent (10,0) -> turned clockwise (0,-10) -> doubled (0,-20) -> (100,80)
    expectPoint(child->convertToWorldSpace(Vec2(0, 0)), {100, 80});
    // (5,5) becomes (15,5) in the parent, (5,-15) once turned, (10,-30) once doubled, and (110,70)
    // after the parent's offset.
    expectPoint(child->convertToWorldSpace(Vec2(5, 5)), {110, 70});
    expectPoint(child->convertToNodeSpace(Vec2(100, 80)), {0, 0});
    expectPoint(child->convertToNodeSpace(Vec2(110, 70)), {5, 5});
    for (Vec2 p : {Vec2(0, 0), Vec2(-37.5f, 12), Vec2(400, -3)})
        expectPoint(child->convertToWorldSpace(child->convertToNodeSpace(p)), p);

    // Moving the parent moves the child's world placement with it.
    parent->setPosition(0, 0);
    // The child itself was not touched; its world placement must pick up the ancestor's change
    // even though it was already used above.
    expectPoint(child->convertToWorldSpace(Vec2(0, 0)), {0, -20});
}

struct LayerScaleCase {
    const char* name;
    Vec2 anchor;
    float scaleX, scaleY;
    Rect box;  // of a 768x1024 scene at (0,0)
};

void PrintTo(const LayerScaleCase& c, std::ostream* os) { *os << c.name; }

// With the position at (0,0), the low corner is anchor * size * (1 - scale): HalfAboutCentre gives
// 0.5 * 768 * 0.5 = 192 and 0.5 * 1024 * 0.5 = 256. SquashedKeepingTopEdge starts at 1024 * 0.1 =
// 102.4, which leaves its top at 1024.
const LayerScaleCase kLayerScaleCases[] = {
    {"Unscaled", {0.5f, 0.5f}, 1, 1, {0, 0, 768, 1024}},
    {"HalfAboutCentre", {0.5f, 0.5f}, 0.5f, 0.5f, {192, 256, 384, 512}},
    {"SquashedKeepingTopEdge", {0.5f, 1}, 1, 0.9f, {0, 102.4f, 768, 921.6f}},
    {"DoubledAboutCorner", {0, 0}, 2, 2, {0, 0, 1536, 2048}},
};

class SceneScaling : public GlFixture, public ::testing::WithParamInterface<LayerScaleCase> {};

// A scene is the window's size.
TEST_P(SceneScaling, PlacedByCornerScaledAboutAnchor) {
    const LayerScaleCase& c = GetParam();
    // The window has to be attached before the scene is created, since the scene takes its size
    // from it.
    attachWindow(768, 1024);
    auto scene = Scene::create();
    // Stops the test here on a mismatch, because the expected boxes all assume this size.
    ASSERT_EQ(scene->contentSize(), Size(768, 1024));
    scene->setAnchorPoint(c.anchor);
    scene->setScale(c.scaleX, c.scaleY);
    expectRect(scene->boundingBox(), c.box, 1e-2f);
    // A child at the scene's top-middle lands on the box's top edge.
    auto child = Node::create();
    child->setPosition(384, 1024);
    scene->addChild(child);
    // For HalfAboutCentre this is (192 + 384 / 2, 256 + 512) = (384,768), so children go through
    // the same anchor-centred scaling as the box.
    expectPoint(child->convertToWorldSpace(Vec2()), {c.box.minX() + c.box.size.width / 2, c.box.maxY()}, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Geometry, SceneScaling, ::testing::ValuesIn(kLayerScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NodeGeometry, LayerPositionIsItsCornerWhateverItsAnchor) {
    auto layer = Layer::create();
    layer->setContentSize(Size(200, 100));
    layer->setPosition(10, 20);
    for (Vec2 a : {Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(1, 1)}) {
        layer->setAnchorPoint(a);
        // A plain node would shift as its anchor changes; an unscaled layer must not, as its
        // anchor only fixes the centre of scaling and turning.
        expectRect(layer->boundingBox(), {10, 20, 200, 100});
    }
    // Scaled about the centre anchor, it shrinks towards its middle.
    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    layer->setScale(0.5f);
    // Half of the lost size goes to each side: 10 + (200 - 100) / 2 = 60 and 20 + (100 - 50) / 2 =
    // 45.
    expectRect(layer->boundingBox(), {60, 45, 100, 50});
    // A sprite-like child (anchor used for position) inside it.
    auto child = Node::create();
    child->setContentSize(Size(20, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(100, 50);  // the layer's middle
    layer->addChild(child);
    // The child's own middle sits on its anchor, which is placed at the layer's middle. Scaling
    // about that middle leaves it still, so it stays at (10 + 100, 20 + 50).
    expectPoint(child->convertToWorldSpace(Vec2(10, 10)), {110, 70});
}

// ---------------------------------------------------------------------------
// View to scene through the director's view. Attaching a view sets up the
// renderer, so this needs a GL context.

struct Tracker : TargetedTouchHandler {
    Vec2 view, scene;
    bool touchBegan(Touch* t) override {
        view = t->locationInView();
        scene = t->location();
        return true;
    }
};

// pixel is in frame pixels from the top-left corner; scene is the expected design point, measured
// from the bottom-left.
struct ViewCase {
    const char* name;
    Size frame;
    Vec2 pixel, scene;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

// Each axis stretches on its own, then y flips. WideFrameStretched: x is 768 * 768 / 1536 = 384,
// while y keeps its scale and becomes 1024 - 256 = 768.
const ViewCase kViewCases[] = {
    {"HalfSizeFrame", {384, 512}, {100, 100}, {200, 824}},
    {"HalfSizeFrameCorners", {384, 512}, {384, 512}, {768, 0}},
    {"HalfSizeFrameTopLeft", {384, 512}, {0, 0}, {0, 1024}},
    {"WideFrameStretched", {1536, 1024}, {768, 256}, {384, 768}},
    {"SameSize", {768, 1024}, {10, 20}, {10, 1004}},
};

class ViewToScene : public GlFixture, public ::testing::WithParamInterface<ViewCase> {
protected:
    // The director is ended and let go of its view before the base fixture is torn down.
    void TearDown() override {
        Director::get().end();
        Director::get().setOpenGLView(nullptr);
        GlFixture::TearDown();
    }
};

TEST_P(ViewToScene, ExactFit) {
    const ViewCase& c = GetParam();
    GLView view;
    view.setFrameSize(c.frame.width, c.frame.height);
    view.setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
    auto& d = Director::get();
    // The director gets the address of a local, so the view must be detached before this test body
    // returns; TearDown runs too late for that.
    d.setOpenGLView(&view);
    EXPECT_EQ(d.winSize(), Size(768, 1024));
    expectPoint(d.convertToGL(view.frameToDesign(c.pixel)), c.scene);
    expectPoint(view.designToFrame(view.frameToDesign(c.pixel)), c.pixel);

    Tracker tracker;
    d.touchDispatcher().addTargetedHandler(&tracker, 0, true);
    // Sends the raw frame pixel, so the touch path must reach the same scene point as the direct
    // conversion above.
    d.handleTouches(TouchPhase::Began, {7}, {c.pixel});
    expectPoint(tracker.scene, c.scene);
    expectPoint(d.convertToUI(tracker.scene), tracker.view);
    // Ends touch 7 while the tracker is still registered; the tracker is then removed because it
    // is a local too.
    d.handleTouches(TouchPhase::Ended, {7}, {c.pixel});
    d.touchDispatcher().removeHandler(static_cast<TargetedTouchHandler*>(&tracker));
    d.setOpenGLView(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Geometry, ViewToScene, ::testing::ValuesIn(kViewCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
