/*
 * Implements the scene tree: child order, cached transforms, entry to and exit from the stage, and
 * drawing. A parent owns its children, while parent_ is a bare back pointer that is cleared when
 * the link ends. Actions and schedules live in their managers under the node's address; onEnter()
 * resumes them, onExit() pauses them and cleanup() drops them, each passing down the tree. Changes
 * to order or geometry only set a dirty flag, and the work is done at the next use.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scheduler.h"

namespace eng {

unsigned Node::nextArrival_ = 0;

Node::Node() = default;

Node::~Node() {
    // Someone else may still hold a child, which must not keep a pointer to a dead parent.
    for (auto& c : children_) c->parent_ = nullptr;
    ActionManager::get().removeAll(this);
    Scheduler::get().unscheduleAll(this);
}

void Node::addChild(Ptr<Node> child, int z, int tag) {
    if (!child) return;
    if (child->parent_) {
        warn("addChild: node \"%s\" already has a parent; not added again", child->name_.c_str());
        return;
    }
    child->parent_ = this;
    child->z_ = z;
    // Without a tag argument the child keeps the tag it already had.
    if (tag != kNoTag) child->tag_ = tag;
    child->arrival_ = nextArrival_++;
    children_.push_back(child);
    childrenDirty_ = true;
    // Comes last, so that the child's onEnter() sees its parent and place. Under a parent off the
    // stage it waits for that parent's onEnter().
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const Ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    Ptr<Node> keep = *it;
    if (running_) child->onExit();
    // Without cleanup the child's actions and schedules are only paused, and go on if it is added
    // to a running parent again.
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // Looked up again because onExit() and cleanup() may have changed the list and left the first
    // iterator stale.
    children_.erase(std::find(children_.begin(), children_.end(), keep));
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // A copy, since removeChild() erases from the list being walked.
    auto all = children_;
    for (auto& c : all) removeChild(c.get(), cleanup);
}

const std::vector<Ptr<Node>>& Node::children() const {
    sortChildren();
    return children_;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Ptr<Node>& a, const Ptr<Node>& b) {
        // Equal z falls back to arrival: z 0, -1, 0 added in that order become -1, then the first
        // 0, then the second.
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

Node* Node::childByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::findByName(const std::string& name) const {
    // Depth first: a child's whole subtree is searched before its next sibling. The node itself is
    // not compared.
    for (auto& c : children()) {
        if (c->name_ == name) return c.get();
        if (Node* n = c->findByName(name)) return n;
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int z) {
    if (child->parent_ != this || child->z_ == z) return;
    child->z_ = z;
    // A fresh arrival number puts the child above siblings that already have this z. Setting the z
    // it already has returns early and leaves its place alone.
    child->arrival_ = nextArrival_++;
    childrenDirty_ = true;
}

void Node::setPosition(Vec2 p) {
    if (p == position_) return;
    position_ = p;
    markTransformDirty();
}
void Node::setAnchorPoint(Vec2 a) {
    if (a == anchor_) return;
    anchor_ = a;
    markTransformDirty();
}
void Node::setContentSize(Size s) {
    if (s == size_) return;
    size_ = s;
    markTransformDirty();
}
void Node::setScaleX(float s) {
    if (s == scaleX_) return;
    scaleX_ = s;
    markTransformDirty();
}
void Node::setScaleY(float s) {
    if (s == scaleY_) return;
    scaleY_ = s;
    markTransformDirty();
}
void Node::setRotation(float r) {
    if (r == rotation_) return;
    rotation_ = r;
    markTransformDirty();
}
void Node::setIgnoreAnchorForPosition(bool v) {
    if (v == ignoreAnchor_) return;
    ignoreAnchor_ = v;
    markTransformDirty();
}

// Translate to the position, rotate clockwise and scale about the anchor.
const Affine& Node::nodeToParent() const {
    if (!transformDirty_) return transform_;
    // The anchor in points. With size 100 x 50, anchor 0.5, 0.5, position 200, 100 and scale 2 it
    // is 50, 25, and the translation comes out as 100, 50: the box spans x 100 to 300 and y 50 to
    // 150, centred on the position.
    Vec2 ap(anchor_.x * size_.width, anchor_.y * size_.height);
    float x = position_.x, y = position_.y;
    if (ignoreAnchor_) {
        x += ap.x;
        y += ap.y;
    }
    float c = 1, s = 0;
    if (rotation_ != 0) {
        float rad = rotation_ * float(M_PI) / 180.0f;
        c = std::cos(rad);
        s = std::sin(rad);
    }
    Affine t;
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    t.tx = x - (t.a * ap.x + t.c * ap.y);
    t.ty = y - (t.b * ap.x + t.d * ap.y);
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

Affine Node::nodeToWorld() const {
    Affine t = nodeToParent();
    // Only the local transforms are cached, so moving an ancestor needs no invalidation further
    // down; the cost is a walk to the root on each call.
    for (Node* p = parent_; p; p = p->parent_) t = p->nodeToParent() * t;
    return t;
}

Affine Node::worldToNode() const { return nodeToWorld().inverse(); }

Rect Node::boundingBox() const { return nodeToParent().apply(Rect(0, 0, size_.width, size_.height)); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNode().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorld().apply(nodePoint); }

Action* Node::runAction(Ptr<Action> action) {
    if (!action) return nullptr;
    // Added before it starts, and paused if the node is off the stage. The manager holds the
    // reference; the caller gets a bare pointer.
    ActionManager::get().add(action, this, !running_);
    action->startWithTarget(this);
    return action.get();
}
void Node::stopAllActions() { ActionManager::get().removeAll(this); }
void Node::stopAction(Action* action) {
    // Goes by the action's own target, which need not be this node.
    if (action) ActionManager::get().remove(action->target(), action);
}
int Node::numberOfRunningActions() const { return ActionManager::get().count(this); }

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval, unsigned repeat,
                    float delay) {
    Scheduler::get().schedule(this, key, std::move(fn), interval, repeat, delay, !running_);
}
void Node::scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay) {
    schedule(key, std::move(fn), 0, 0, delay);
}
void Node::unschedule(const std::string& key) { Scheduler::get().unschedule(this, key); }
void Node::unscheduleAll() { Scheduler::get().unscheduleAll(this); }
bool Node::isScheduled(const std::string& key) const { return Scheduler::get().isScheduled(this, key); }
void Node::scheduleUpdate() {
    // Shares the key space of schedule(), so unschedule("update") stops it. The lambda holds a
    // bare this, which the destructor's unscheduleAll() keeps from outliving the node.
    schedule("update", [this](float dt) { update(dt); });
}

void Node::onEnter() {
    running_ = true;
    ActionManager::get().resumeTarget(this);
    Scheduler::get().resumeTarget(this);
    // Since running_ is already true, a node added during this loop enters from addChild();
    // walking a copy keeps it from entering twice.
    for (auto& c : std::vector<Ptr<Node>>(children_)) c->onEnter();
}

void Node::onExit() {
    ActionManager::get().pauseTarget(this);
    Scheduler::get().pauseTarget(this);
    running_ = false;
    for (auto& c : std::vector<Ptr<Node>>(children_)) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (auto& c : std::vector<Ptr<Node>>(children_)) c->cleanup();
}

void Node::visit(Renderer& r, const Affine& parentToWorld) {
    if (!visible_) return;
    Affine world = parentToWorld * nodeToParent();
    sortChildren();
    size_t i = 0;
    // Children with negative z are drawn behind the node's own content, the rest over it: z -1, 0,
    // 2 gives -1, the node, 0, 2.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(r, world);
    draw(r, world);
    for (; i < children_.size(); ++i) children_[i]->visit(r, world);
}

int Node::countNodes() const {
    int n = 1;
    for (auto& c : children_) n += c->countNodes();
    return n;
}

}  // namespace eng
