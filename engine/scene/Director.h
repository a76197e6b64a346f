#pragma once
// Runs scenes and the frame loop. Scene switches requested during a frame take
// effect at the start of the next one; a scene waiting under a pushed scene is
// off the stage, so its actions and schedules are paused.
#include <functional>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

namespace eng {

enum class ResolutionPolicy { ExactFit };

// The drawable surface: its size in pixels and the design space stretched over it.
class GLView {
public:
    void setFrameSize(float w, float h) { frame_ = Size(w, h); recompute(); }
    Size frameSize() const { return frame_; }
    // Where the frame lies on the drawing surface, in pixels from its bottom
    // left: a surface larger than the frame (a letterboxed window) draws it
    // in a part of itself.
    void setFrameOrigin(int x, int y) { originX_ = x, originY_ = y; }
    int frameOriginX() const { return originX_; }
    int frameOriginY() const { return originY_; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    Size designSize() const { return design_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Frame pixels (origin top-left) to design points (origin top-left).
    Vec2 frameToDesign(Vec2 framePixel) const;
    Vec2 designToFrame(Vec2 designPoint) const;

private:
    void recompute();
    Size frame_, design_;
    float scaleX_ = 1, scaleY_ = 1;
    int originX_ = 0, originY_ = 0;
};

class Director {
public:
    static Director& get();

    void setOpenGLView(GLView* view);
    GLView* openGLView() const { return view_; }

    void runWithScene(Ptr<Scene> scene);
    void replaceScene(Ptr<Scene> scene);
    // Replaces the running scene and drops every scene waiting under it.
    void replaceAll(Ptr<Scene> scene);
    void pushScene(Ptr<Scene> scene);
    void popScene();
    Scene* runningScene() const { return running_.get(); }
    // A switch was asked for and takes effect at the next frame: the running
    // scene is on its way out, and input no longer reaches it.
    bool sceneChangePending() const { return next_ != nullptr; }
    // Bottom first; the top is the scene that is (or is about to be) running.
    const std::vector<Ptr<Scene>>& sceneStack() const { return stack_; }

    // Window size in points: the design size once one is set.
    Size winSize() const;
    Vec2 convertToGL(Vec2 viewPoint) const;
    Vec2 convertToUI(Vec2 glPoint) const;

    // Stopping is what the platform does on going to the background, after
    // which it may take the GL context away: canvases keep their pixels first.
    void stopAnimation();
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // One frame: switch scenes, advance time by dt, draw. Does nothing while
    // the frame loop is stopped.
    void mainLoop(float dt);
    // Frames that nobody looks at need not be drawn: with drawing off a frame
    // does everything but draw. drawScene() still draws when asked.
    void setDrawing(bool on) { drawing_ = on; }
    bool isDrawing() const { return drawing_; }
    void drawScene();
    long frameCount() const { return frames_; }
    // How many times a scene started running (the first one included).
    long scenesEntered() const { return scenesEntered_; }
    double totalTime() const { return time_; }

    // Drops the pictures nothing holds. A scene asks for it while it is being
    // built, when the scene it replaces still holds its own: so it happens at
    // the start of the next frame, once a replaced scene has gone.
    void purgeCachedData();

    // Input from the platform, in frame pixels (origin top-left). A point
    // that is not a finite number, in pixels or in design points, is dropped
    // (one log line a frame): a touch does not begin or move there, and one
    // that ends there ends where it last was.
    void handleTouches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& framePixels);
    void handleBackKey();

    TouchDispatcher& touchDispatcher() { return touches_; }
    void addKeypadHandler(Layer* layer);
    void removeKeypadHandler(Layer* layer);

    // Called every frame before the scheduler runs (platform services such as
    // the HTTP client deliver their results here).
    void addFrameHook(std::function<void()> hook) { hooks_.push_back(std::move(hook)); }

    // Drawn over the running scene, outside it (the platform's message overlay).
    void setOverlay(Ptr<Node> node) { overlay_ = node; }
    Node* overlay() const { return overlay_.get(); }

    // Drops the scenes and all cached data; for a process that ends.
    void end();

private:
    void setNextScene();

    GLView* view_ = nullptr;
    std::vector<Ptr<Scene>> stack_;
    Ptr<Scene> running_, next_;
    Ptr<Node> overlay_;
    bool sendCleanupToPrevious_ = false;
    bool purgeRequested_ = false;
    bool animating_ = true, drawing_ = true;
    long frames_ = 0, scenesEntered_ = 0;
    long badTouchLoggedAt_ = -1;  // the frame that last logged a dropped point
    double time_ = 0;
    TouchDispatcher touches_;
    std::vector<Layer*> keypad_;
    std::vector<Ptr<Touch>> activeTouches_;
    std::vector<std::function<void()>> hooks_;
};

}  // namespace eng
