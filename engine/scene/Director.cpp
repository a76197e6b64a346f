/*
 * Keeps a stack of scenes and drives the frame: switch scene, purge textures, run hooks, step
 * actions, run schedules, draw. The calls that change scene only edit the stack and set next_;
 * setNextScene() does the switch at the start of the next mainLoop(), so the running scene
 * finishes and draws the frame in which it asked for its own replacement. While next_ is set,
 * touches are still tracked but not dispatched, and the back key is ignored.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scheduler.h"

namespace eng {

Director& Director::get() {
    static auto* d = new Director;  // lives as long as the process
    return *d;
}

// Attaching the view is when the renderer first sets up its GL objects.
void Director::setOpenGLView(GLView* view) {
    if (view && !openGLView() && !Renderer::get().hasGL()) Renderer::get().initGL();
    Window::get().setView(view);
}

// Flips y between a top-left and a bottom-left origin: at a window height of 320, y 20 becomes
// 300. The flip is its own inverse, so convertToUI() uses the same formula.
Vec2 Director::convertToGL(Vec2 p) const { return {p.x, winSize().height - p.y}; }
Vec2 Director::convertToUI(Vec2 p) const { return {p.x, winSize().height - p.y}; }

void Director::runWithScene(Ptr<Scene> scene) {
    if (!scene) return;
    stack_.push_back(scene);
    next_ = scene;
    sendCleanupToPrevious_ = false;
}

void Director::replaceScene(Ptr<Scene> scene) {
    if (!scene) return;
    if (stack_.empty()) return runWithScene(scene);
    // Only the top changes: with A waiting under B, replacing by C gives A, C, and a later pop
    // returns to A.
    stack_.back() = scene;
    next_ = scene;
    sendCleanupToPrevious_ = true;
}

void Director::replaceAll(Ptr<Scene> scene) {
    if (!scene) return;
    if (stack_.empty()) return runWithScene(scene);
    // The waiting scenes are off the stage already; the running one is
    // cleaned up when the switch takes effect.
    for (auto& waiting : stack_)
        if (waiting != running_) waiting->cleanup();
    stack_.assign(1, scene);
    next_ = scene;
    sendCleanupToPrevious_ = true;
}

void Director::pushScene(Ptr<Scene> scene) {
    if (!scene) return;
    stack_.push_back(scene);
    next_ = scene;
    sendCleanupToPrevious_ = false;
}

void Director::popScene() {
    if (stack_.size() < 2) return;  // the last scene stays
    // The popped scene stays alive through running_ until the switch, where it gets onExit() and
    // then cleanup().
    stack_.pop_back();
    next_ = stack_.back();
    sendCleanupToPrevious_ = true;
}

void Director::setNextScene() {
    Ptr<Scene> previous = running_;
    Ptr<Scene> next = next_;
    // Cleared before the callbacks below, so that a switch requested from onExit() or onEnter()
    // stays pending for the next frame instead of being wiped out.
    next_ = nullptr;
    // A push and a pop within one frame lead back to the running scene, which then neither exits
    // nor enters.
    if (previous == next) return;
    if (previous) {
        previous->onExit();
        // Skipped after a push: the covered scene keeps its actions and schedules, paused by
        // onExit(), and resumes them when it enters again.
        if (sendCleanupToPrevious_) previous->cleanup();
    }
    running_ = next;
    ++scenesEntered_;
    running_->onEnter();
}

void Director::mainLoop(float dt) {
    if (!animating_) return;
    if (next_) setNextScene();
    if (purgeRequested_) {
        purgeRequested_ = false;
        TextureCache::get().removeUnusedTextures();
    }
    for (auto& hook : hooks_) hook();
    ActionManager::get().update(dt);
    Scheduler::get().update(dt);
    if (drawing_) drawScene();
    ++frames_;
    time_ += dt;
}

void Director::drawScene() {
    Renderer& r = Renderer::get();
    if (const GLView* view = openGLView()) {
        Size f = view->frameSize();
        r.setViewport(view->frameOriginX(), view->frameOriginY(), int(f.width), int(f.height));
    }
    // The viewport is in surface pixels, the projection in window points; together they stretch
    // the design space over the frame.
    Size w = winSize();
    r.setProjection(w.width, w.height);
    r.beginFrame();
    if (running_) running_->visit(r, Affine::identity());
    if (overlay_) overlay_->visit(r, Affine::identity());
    r.endFrame();
}

void Director::stopAnimation() {
    animating_ = false;
    RenderTexture::keepAllContents();
}

void Director::purgeCachedData() { purgeRequested_ = true; }

void Director::handleTouches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& pixels) {
    const GLView* view = openGLView();
    TouchSet set;
    // The set passed on holds bare pointers. A touch that ends is erased from activeTouches_
    // before the dispatch, so these references keep it alive until the handlers return.
    std::vector<Ptr<Touch>> keep;
    for (size_t i = 0; i < ids.size() && i < pixels.size(); ++i) {
        Vec2 p = view ? view->frameToDesign(pixels[i]) : pixels[i];
        const bool finite = std::isfinite(p.x) && std::isfinite(p.y);
        if (!finite && badTouchLoggedAt_ != frames_) {
            badTouchLoggedAt_ = frames_;
            warn("touch at a point that is not a number (%g, %g) dropped", double(pixels[i].x), double(pixels[i].y));
        }
        auto it = std::find_if(activeTouches_.begin(), activeTouches_.end(),
                               [&](const Ptr<Touch>& t) { return t->id() == ids[i]; });
        Ptr<Touch> t;
        if (phase == TouchPhase::Began) {
            if (it != activeTouches_.end() || !finite) continue;  // already down, or nowhere
            t = make<Touch>();
            activeTouches_.push_back(t);
        } else {
            if (it == activeTouches_.end()) continue;  // never began
            if (!finite && phase == TouchPhase::Moved) continue;
            t = *it;
            // Any phase but Began and Moved ends the touch, which frees its id for a new Began.
            if (phase != TouchPhase::Moved) activeTouches_.erase(it);
        }
        if (finite) t->setTouchInfo(ids[i], p, convertToGL(p));  // else it ends where it last was
        keep.push_back(t);
        set.push_back(t.get());
    }
    // Checked only after the loop, so that touches ending during a pending switch still leave
    // activeTouches_ and do not block their ids later.
    if (!set.empty() && !sceneChangePending()) touchDispatcher().dispatch(phase, set);
}

void Director::handleBackKey() {
    if (!sceneChangePending()) Window::get().keypad().backClicked();
}

void Director::end() {
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    running_ = next_ = nullptr;
    overlay_ = nullptr;
    purgeRequested_ = false;
    stack_.clear();
    Window::get().touches().removeAll();
    Window::get().keypad().removeAll();
    activeTouches_.clear();
    ActionManager::get().clear();
    Scheduler::get().clear();
}

}  // namespace eng
