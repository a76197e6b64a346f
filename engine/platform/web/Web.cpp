/*
 * Runs the game inside a browser page. run() creates the WebGL context, hands the game its surface
 * and registers a tick that the browser calls from then on; each tick measures the time since
 * last_ and runs a frame when pacedStep() gives a step. Calls to the page leave through the web_
 * functions declared below, and the page comes back in through the exported functions at the end.
 * Those reach the platform's input directly, or the one Loop and the one asset gate, both
 * function-local statics built on first use.
 */
#include "engine/platform/web/Web.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Engine.h"
#include "engine/base/AssetGate.h"
#include "engine/base/JavaBridge.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/store/FileWriter.h"

extern "C" {
// The platform's JavaScript half (web.js).
void web_input_install(const char* canvas);
void web_store_mount(const char* dir);
void web_page(const char* event, const char* a, const char* b);
int web_assets_ready(const char* set);
void web_assets_request(const char* set, int id);
}

namespace eng::web {

namespace {

// The drawing buffer follows the canvas's size on the page times the
// screen's pixel density, up to twice the design size: beyond it a phone's
// fill rate goes on pixels nobody can tell apart.
constexpr int kMaxBufferWidth = 1536, kMaxBufferHeight = 2048;
constexpr char kCanvas[] = "#canvas";

// The page plays the Java side: each call goes to it by method name, and is
// recorded like on every other platform.
class PageJavaHost : public RecordingJavaHost {
public:
    void callStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                    bool releaseClass) override {
        // Recorded first, then passed on. The page is given the method and the class path, but not
        // the signature.
        RecordingJavaHost::callStatic(classPath, method, signature, releaseClass);
        notifyPage("bridge", method, classPath);
    }
};

// The page fetches the assets; a set is what it lists under that name.
class PageAssetGate : public AssetGate {
public:
    bool ready(const std::string& set) override { return web_assets_ready(set.c_str()) != 0; }
    void request(const std::string& set, std::function<void()> done) override {
        const int id = ++last_;
        // Stored before the page is asked, so an answer that comes during the request itself still
        // finds its callback.
        waiting_[id] = std::move(done);
        web_assets_request(set.c_str(), id);
    }
    void arrived(int id) {
        auto it = waiting_.find(id);
        // An id that is unknown or was already answered is ignored, so a callback runs at most
        // once.
        if (it == waiting_.end()) return;
        // Taken out of the map before it runs, because the callback may request another set and so
        // change waiting_.
        auto done = std::move(it->second);
        waiting_.erase(it);
        done();
    }

private:
    std::map<int, std::function<void()>> waiting_;
    int last_ = 0;
};

PageAssetGate& assetGatePage() {
    static PageAssetGate gate;
    return gate;
}

class Loop {
public:
    // Returns false only when no context can be created, and then nothing has been registered. The
    // callbacks below keep `this`, so the Loop must outlive the page's use of it; loop() holds it
    // in a static.
    bool start(const std::string& canvas, const platform::GameHooks& game) {
        canvas_ = canvas;
        game_ = game;
        EmscriptenWebGLContextAttributes attrs;
        emscripten_webgl_init_context_attributes(&attrs);
        attrs.majorVersion = 1;
        attrs.minorVersion = 0;
        attrs.alpha = false;
        attrs.depth = false;
        attrs.stencil = false;
        attrs.antialias = false;
        attrs.premultipliedAlpha = true;  // the page made the context early with these same attributes
        context_ = emscripten_webgl_create_context(canvas_.c_str(), &attrs);
        if (context_ <= 0) return false;
        emscripten_webgl_make_context_current(context_);
        emscripten_set_webglcontextlost_callback(canvas_.c_str(), this, false, &Loop::lost);
        emscripten_set_webglcontextrestored_callback(canvas_.c_str(), this, false, &Loop::restored);
        web_input_install(canvas_.c_str());
        static PageJavaHost host;
        setJavaHost(&host);
        setMessageBoxPresenter([](const MessageBox& box) { notifyPage("messageBox", box.title, box.message); });

        // The surface needs a size before it is first announced. The result does not matter here,
        // since surfaceCreated() passes the size on in either case.
        resizeBuffer();
        surfaceCreated();
        // Read after the surface is set up, so the time the game spent on that is not counted into
        // the first step.
        last_ = emscripten_get_now() / 1000;
        // A rate of 0 lets the browser pace the ticks with requestAnimationFrame; the final false
        // makes this call return instead of unwinding the stack, so start() can report success.
        emscripten_set_main_loop_arg(&Loop::tick, this, 0, false);
        return true;
    }

    void visibility(bool visible) {
        // Repeated reports are dropped, so background and foreground calls alternate, beginning
        // with background because visible_ starts true.
        if (visible == visible_) return;
        visible_ = visible;
        if (!visible && game_.background) game_.background();
        if (visible && game_.foreground) game_.foreground();
        // The time spent hidden must not count as elapsed when frames resume.
        last_ = emscripten_get_now() / 1000;
    }

private:
    void surfaceCreated() {
        Renderer::get().setDefaultTarget(0, width_, height_);
        game_.surfaceCreated(width_, height_);
    }

    // True when the drawing buffer changed size.
    bool resizeBuffer() {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size(canvas_.c_str(), &cssW, &cssH);
        double density = std::max(1.0, emscripten_get_device_pixel_ratio());
        int w = int(std::lround(cssW * density)), h = int(std::lround(cssH * density));
        if (w > kMaxBufferWidth || h > kMaxBufferHeight) {
            // One factor for both sides keeps the shape. A canvas of 1000x2048 at density 2 asks
            // for 2000x4096; the factors are 0.768 and 0.5, the smaller wins, and the buffer
            // becomes 1000x2048.
            double k = std::min(double(kMaxBufferWidth) / w, double(kMaxBufferHeight) / h);
            w = int(w * k);
            h = int(h * k);
        }
        // A canvas without layout measures 0; the buffer keeps at least one pixel a side.
        w = std::max(w, 1);
        h = std::max(h, 1);
        if (w == width_ && h == height_) return false;
        width_ = w;
        height_ = h;
        // Setting a canvas's size clears it even when the size is the same, hence the early return
        // above.
        emscripten_set_canvas_element_size(canvas_.c_str(), w, h);
        return true;
    }

    static void tick(void* self) { static_cast<Loop*>(self)->frame(); }

    void frame() {
        double now = emscripten_get_now() / 1000;
        auto& director = Director::get();
        if (lost_ || !visible_ || !director.isAnimating()) {
            // The clock moves on while nothing runs, so the first frame afterwards does not see
            // the whole pause as elapsed time.
            last_ = now;
            return;
        }
        float step = platform::pacedStep(now - last_);
        // last_ stays as it is here, so the time waited so far carries over to the next tick.
        if (step == 0) return;
        last_ = now;
        if (resizeBuffer()) {
            Renderer::get().setDefaultTarget(0, width_, height_);
            glView().setFrameSize(float(width_), float(height_));  // exact fit: the design space stretches
        }
        platform::frame(step);
        // Told to the page once, after the first frame has run.
        if (!firstFrame_) {
            firstFrame_ = true;
            notifyPage("firstFrame");
        }
    }

    static EM_BOOL lost(int, const void*, void* self) {
        auto* loop = static_cast<Loop*>(self);
        // frame() runs nothing while this is set; restored() clears it.
        loop->lost_ = true;
        log("web: the WebGL context was lost; waiting for the browser to restore it");
        return true;  // asks the browser to restore it
    }

    static EM_BOOL restored(int, const void*, void* self) {
        auto* loop = static_cast<Loop*>(self);
        // The context must be current before surfaceCreated(), whose GL calls go to whichever
        // context is current.
        emscripten_webgl_make_context_current(loop->context_);
        loop->lost_ = false;
        loop->surfaceCreated();
        log("web: the WebGL context is back; graphics rebuilt");
        return true;
    }

    std::string canvas_;
    platform::GameHooks game_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    int width_ = 0, height_ = 0;
    double last_ = 0;
    bool lost_ = false, visible_ = true, firstFrame_ = false;
};

Loop& loop() {
    static Loop l;
    return l;
}

}  // namespace

// The page has no threads to spare, so files are written at once.
void mountStorage(const std::string& dir) {
    web_store_mount(dir.c_str());
    FileWriter::get().setBackground(false);
}

void fetchAssetsFromPage() { setAssetGate(&assetGatePage()); }

int run(const platform::GameHooks& game) { return loop().start(kCanvas, game) ? 0 : 1; }

void notifyPage(const char* event, const std::string& a, const std::string& b) {
    // The pointers hold only during this call, since callers may pass temporaries; the page has to
    // copy the text if it keeps it.
    web_page(event, a.c_str(), b.c_str());
}

}  // namespace eng::web

// Called by web.js: input in drawing-buffer pixels, origin top-left.
extern "C" {

EMSCRIPTEN_KEEPALIVE void web_touch(int phase, int id, float x, float y) {
    // The page sends the phase as an index into this table, so the order here must match the
    // numbers web.js uses.
    static const eng::TouchPhase phases[] = {eng::TouchPhase::Began, eng::TouchPhase::Moved, eng::TouchPhase::Ended,
                                             eng::TouchPhase::Cancelled};
    if (phase < 0 || phase > 3) return;
    eng::platform::touch(phases[phase], id, eng::Vec2(x, y));
}

EMSCRIPTEN_KEEPALIVE void web_assets_arrived(int id) { eng::web::assetGatePage().arrived(id); }

EMSCRIPTEN_KEEPALIVE void web_back() { eng::platform::backKey(); }

EMSCRIPTEN_KEEPALIVE void web_visibility(int visible) { eng::web::loop().visibility(visible != 0); }

}
