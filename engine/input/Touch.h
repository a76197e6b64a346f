#pragma once
// Touches and the two kinds of touch handler, and the dispatcher that feeds
// single-touch handlers (by priority, optionally swallowing) before the
// multi-touch handlers.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Touch : public Ref {
public:
    int id() const { return id_; }
    // View coordinates in design points, origin top-left.
    Vec2 locationInView() const { return view_; }
    Vec2 previousLocationInView() const { return prevView_; }
    // Scene coordinates, origin bottom-left.
    Vec2 location() const { return scene_; }
    Vec2 previousLocation() const { return prevScene_; }

    // The Director, which knows the view, hands each touch both points.
    void setTouchInfo(int id, Vec2 viewPoint, Vec2 scenePoint) {
        id_ = id;
        prevView_ = started_ ? view_ : viewPoint;
        prevScene_ = started_ ? scene_ : scenePoint;
        view_ = viewPoint;
        scene_ = scenePoint;
        started_ = true;
    }

private:
    int id_ = 0;
    Vec2 view_, prevView_, scene_, prevScene_;
    bool started_ = false;
};

using TouchSet = std::vector<Touch*>;

class StandardTouchHandler {
public:
    virtual ~StandardTouchHandler() = default;
    virtual void touchesBegan(const TouchSet&) = 0;
    virtual void touchesMoved(const TouchSet&) = 0;
    virtual void touchesEnded(const TouchSet&) = 0;
    virtual void touchesCancelled(const TouchSet&) = 0;
};

class TargetedTouchHandler {
public:
    virtual ~TargetedTouchHandler() = default;
    // Return true to claim the touch: its moves and its end come here too.
    virtual bool touchBegan(Touch*) = 0;
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch* t) { touchEnded(t); }
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchDispatcher {
public:
    // Lower priority values are asked first. Equal priorities keep the order of adding.
    void addStandardHandler(StandardTouchHandler* h, int priority);
    void addTargetedHandler(TargetedTouchHandler* h, int priority, bool swallows);
    void removeHandler(StandardTouchHandler* h);
    void removeHandler(TargetedTouchHandler* h);
    void removeAll();

    // Touches that this event carries. Handlers added or removed while an
    // event is dispatched take effect after it.
    void dispatch(TouchPhase phase, const TouchSet& touches);

    size_t handlerCount() const { return targeted_.size() + standard_.size(); }

private:
    struct Targeted {
        TargetedTouchHandler* h;  // null once removed during a dispatch
        int priority;
        bool swallows;
        std::vector<Touch*> claimed;
    };
    struct Standard {
        StandardTouchHandler* h;
        int priority;
    };
    void compact();

    std::vector<Targeted> targeted_;
    std::vector<Standard> standard_;
    std::vector<Targeted> addTargeted_;
    std::vector<Standard> addStandard_;
    bool locked_ = false;
};

}  // namespace eng
