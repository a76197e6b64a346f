#pragma once
// The scene graph. A node has a transform relative to its parent, draws its
// children in (z, order of adding) order, owns its children through Ptr, and
// runs actions and schedules while it is part of the running scene.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scheduler.h"
#include <nlohmann/json_fwd.hpp>

namespace eng {

class Action;
class Renderer;


constexpr int kNoTag = -1;

class Node : public Ref, public Counted<Node> {
public:
    static Ptr<Node> create() { return make<Node>(); }
    Node();
    ~Node() override;

    // Class name for the state dump; scene layers report their own class.
    virtual const char* className() const { return "Node"; }

    // --- hierarchy -------------------------------------------------------
    void addChild(Ptr<Node> child, int z = 0, int tag = kNoTag);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* parent() const { return parent_; }
    // Children in drawing order.
    const std::vector<Ptr<Node>>& children() const;
    Node* childByTag(int tag) const;
    // Depth-first search of the whole subtree by name.
    Node* findByName(const std::string& name) const;
    void reorderChild(Node* child, int z);

    // --- properties --------------------------------------------------------
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a);
    Size contentSize() const { return size_; }
    virtual void setContentSize(Size s);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scale() const { return scaleX_; }
    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    void setScaleX(float s);
    void setScaleY(float s);
    float rotation() const { return rotation_; }
    void setRotation(float degreesClockwise);
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    Color3B color() const { return color_; }
    virtual void setColor(Color3B c) { color_ = c; }
    int zOrder() const { return z_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // Layers and scenes place their bottom-left corner at the position and
    // still scale and rotate about the anchor.
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorForPosition(bool v);

    // --- geometry ----------------------------------------------------------
    const Affine& nodeToParent() const;
    Affine nodeToWorld() const;
    Affine worldToNode() const;
    Rect boundingBox() const;  // in the parent's space
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;

    // --- actions -------------------------------------------------------------
    Action* runAction(Ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    int numberOfRunningActions() const;

    // --- scheduling ----------------------------------------------------------
    // Keys name the callback so it can be unscheduled; one key, one callback.
    // interval 0 = every frame; repeat = extra runs after the first (kRepeatForever
    // for endless); delay before the first run.
    static constexpr unsigned kRepeatForever = Scheduler::kRepeatForever;
    void schedule(const std::string& key, std::function<void(float)> fn, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    virtual void update(float /*dt*/) {}

    // --- lifecycle -----------------------------------------------------------
    // Entering the running scene resumes actions and schedules; leaving pauses them.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and schedules of the node and its subtree.
    virtual void cleanup();

    // --- drawing -------------------------------------------------------------
    virtual void visit(Renderer& r, const Affine& parentToWorld);
    virtual void draw(Renderer& /*r*/, const Affine& /*nodeToWorld*/) {}

    // --- state dump ----------------------------------------------------------
    // Adds class-specific fields (picture, enabled, ...) to the node's object.
    virtual void dumpFields(nlohmann::ordered_json& /*out*/) const {}
    int countNodes() const;

protected:
    void markTransformDirty() { transformDirty_ = true; }

private:
    void sortChildren() const;

    Node* parent_ = nullptr;
    mutable std::vector<Ptr<Node>> children_;
    mutable bool childrenDirty_ = false;
    unsigned arrival_ = 0;
    static unsigned nextArrival_;

    Vec2 position_, anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool visible_ = true, ignoreAnchor_ = false, running_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    int z_ = 0, tag_ = kNoTag;
    std::string name_;

    mutable Affine transform_;
    mutable bool transformDirty_ = true;
};

}  // namespace eng
