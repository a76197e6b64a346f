/*
 * Runs the game in an SDL window with an OpenGL ES 2 context. Once the window is open, a loop
 * turns SDL events into touches, back keys and background or foreground calls, and runs a frame
 * when enough time has passed. The game is fitted into the window as a centred rectangle; that fit
 * places the view and also maps mouse and finger positions, so it is worked out again when the
 * size changes. The loop registers callbacks that point back to itself, and run clears them before
 * it returns.
 */
#include "engine/platform/desktop/Desktop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/platform/desktop/MessageOverlay.h"
#include "engine/store/FileWriter.h"

namespace eng::desktop {

namespace {

// Finger ids are masked to zero or more further down, so the mouse can't share an id with a
// finger.
constexpr int kMouseTouch = -1;

// The game's preferred size, scaled down to fit the usable screen.
void windowSize(int preferredW, int preferredH, int& w, int& h) {
    w = preferredW;
    h = preferredH;
    SDL_Rect usable;
    if (w <= 0 || h <= 0 || SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    // The 1 keeps a small game from being enlarged, and 40 is held back from the height. A 1000 x
    // 2000 game on a usable 1920 x 1040 gets k = min(1, 1.92, 0.5) and opens at 500 x 1000.
    float k = std::min({1.0f, float(usable.w) / w, float(usable.h - 40) / h});
    if (k <= 0) return;
    w = int(preferredW * k);
    h = int(preferredH * k);
}

class Window {
public:
    bool open(const std::string& title, int preferredW, int preferredH) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        // With these two off, SDL doesn't repeat a finger as a mouse or a mouse as a finger, which
        // would send the game each press twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the loop reads stopSignal() itself
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "corvella: cannot open a window: %s\n", SDL_GetError());
            return false;
        }
        // Without a display SDL falls back to a driver that shows nothing, and
        // the game would run on unseen. Only a driver asked for by name may.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) && !(asked && *asked)) {
            std::fputs("corvella: there is no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); "
                       "run the game headless with --headless --script FILE\n",
                       stderr);
            return false;
        }
        // SDL reads these attributes when it makes the window and the context, so they are set
        // before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        int w, h;
        windowSize(preferredW, preferredH, w, h);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            std::fprintf(stderr, "corvella: cannot open a window: %s\n", SDL_GetError());
            return false;
        }
        gl_ = SDL_GL_CreateContext(window_);
        if (!gl_) {
            std::fprintf(stderr, "corvella: no OpenGL ES 2 context: %s\n", SDL_GetError());
            return false;
        }
        SDL_GL_SetSwapInterval(1);
        return true;
    }

    // The context goes before the window it was made for, and the subsystems that open started go
    // last.
    void close() {
        if (gl_) SDL_GL_DeleteContext(gl_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    void drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }
    void present() { SDL_GL_SwapWindow(window_); }
    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
};

// Holds references to the window and the hooks, so both must outlive it.
class Loop {
public:
    Loop(Window& w, const platform::GameHooks& game) : window_(w), game_(game) {}

    void start() {
        setMessageBoxPresenter([this](const MessageBox& box) { overlay_.show(box, seconds()); });
        // A picture the game saves goes to the data folder, out of sight:
        // a notice over the game (not in it) says where, or why it did not.
        FileWriter::get().setSettledListener([this](const FileWriter::Record& r) {
            if (!isPicture(r.path)) return;
            overlay_.notice(r.state == FileWriter::Record::State::Done ? "Saved " + r.path
                                                                       : "Could not save " + r.path + ": " + r.error,
                            seconds());
        });
        // The fit comes first because surfaceCreated is given its size; the origin follows once
        // the game has had its surface.
        fitSurface();
        game_.surfaceCreated(fit_.w, fit_.h);
        glView().setFrameOrigin(fit_.x, fit_.y);
    }

    int run() {
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = double(SDL_GetPerformanceFrequency());

        while (!quit_ && !platform::quitRequested()) {
            SDL_Event e;
            bool visible = Director::get().isAnimating() && !minimised_;
            // With nothing to show, the loop sleeps up to 100 ms for an event instead of spinning,
            // and still notices a stop signal between waits.
            if (!visible && SDL_WaitEventTimeout(&e, 100)) handle(e);
            while (SDL_PollEvent(&e)) handle(e);
            Uint64 now = SDL_GetPerformanceCounter();
            // Asked again, since the events just handled may have changed it. Moving last along
            // keeps the hidden time out of the first step after the return.
            if (!Director::get().isAnimating() || minimised_) {
                last = now;
                continue;
            }
            // A step of 0 leaves last alone, so time adds up: at 144 Hz the checks after about 6.9
            // and 13.9 ms are too early, and the one at 20.8 ms runs a frame of that length.
            float step = platform::pacedStep(double(now - last) / freq);
            if (step == 0) {
                SDL_Delay(1);
                continue;
            }
            last = now;
            overlay_.tick(seconds());
            platform::frame(step);
            window_.present();
        }
        return 0;
    }

private:
    static bool isPicture(const std::string& path) {
        auto ends = [&](const char* tail) {
            size_t n = std::strlen(tail);
            // The length test comes first so that the subtraction can't wrap below zero on a short
            // path. Case counts: ".PNG" doesn't match.
            return path.size() >= n && path.compare(path.size() - n, n, tail) == 0;
        };
        return ends(".png") || ends(".jpg");
    }

    // The overlay's one clock for show, notice and tick. Its zero point is arbitrary, so only
    // differences between readings mean anything.
    static double seconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

    // The game keeps its own shape, as on a phone: it gets the largest
    // rectangle of that shape in the window, centred, and the rest stays
    // clear. In drawable pixels, y from the bottom as GL counts.
    struct Fit {
        int x = 0, y = 0, w = 1, h = 1, surfaceH = 1;
    };

    void fitSurface() {
        int dw, dh;
        window_.drawableSize(dw, dh);
        Fit f;
        f.w = std::max(dw, 1);
        f.h = f.surfaceH = std::max(dh, 1);
        if (game_.width > 0 && game_.height > 0) {
            // The tighter side sets the scale: a 960 x 640 game in 1200 x 1000 drawable pixels
            // gets min(1.25, 1.5625) = 1.25, so 1200 x 800 with x = 0 and y = 100.
            double k = std::min(double(f.w) / game_.width, double(f.h) / game_.height);
            f.w = std::clamp(int(std::lround(game_.width * k)), 1, std::max(dw, 1));
            f.h = std::clamp(int(std::lround(game_.height * k)), 1, std::max(dh, 1));
            f.x = (std::max(dw, 1) - f.w) / 2;
            f.y = (f.surfaceH - f.h) / 2;
        }
        fit_ = f;
        // The target is the whole drawable, not the fitted rectangle, which is placed in it
        // through the frame origin.
        Renderer::get().setDefaultTarget(0, std::max(dw, 1), f.surfaceH);
    }

    // Drawable pixels (origin top left) to the game's frame.
    Vec2 drawableToFrame(float x, float y) const {
        // Since fit_.y counts from the bottom, the bar above the game is surfaceH - y - h. With
        // 1000, 100 and 800 that is 100, so a pixel at y = 150 becomes 50. Points in the bars fall
        // outside the frame and are passed on as they are.
        return {x - float(fit_.x), y - float(fit_.surfaceH - fit_.y - fit_.h)};
    }

    // Window pixels to the game's frame (window and drawable pixels differ on
    // high-density screens).
    Vec2 toFrame(float x, float y) const {
        int ww, wh, dw, dh;
        SDL_GetWindowSize(window_.handle(), &ww, &wh);
        window_.drawableSize(dw, dh);
        // With a window 600 wide and a drawable 1200 wide, x = 100 becomes 200. The test for zero
        // avoids a division by zero.
        return drawableToFrame(ww > 0 ? x * float(dw) / float(ww) : x, wh > 0 ? y * float(dh) / float(wh) : y);
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    mouseDown_ = true;
                    platform::touch(TouchPhase::Began, kMouseTouch, toFrame(float(e.button.x), float(e.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown_)
                    platform::touch(TouchPhase::Moved, kMouseTouch, toFrame(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                // An end is sent only after a press this loop has seen, so the game gets no Ended
                // without its Began.
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                    mouseDown_ = false;
                    platform::touch(TouchPhase::Ended, kMouseTouch, toFrame(float(e.button.x), float(e.button.y)));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int dw, dh;
                window_.drawableSize(dw, dh);
                // SDL gives finger positions as fractions of the window, so they scale straight to
                // drawable pixels without toFrame.
                Vec2 p = drawableToFrame(e.tfinger.x * float(dw), e.tfinger.y * float(dh));
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                platform::touch(phase, int(e.tfinger.fingerId & 0x3fffffff), p);
                break;
            }
            case SDL_KEYUP:
                // Acting on release gives one back press per keystroke, as a held key repeats only
                // its key-down event.
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) platform::backKey();
                break;
            case SDL_WINDOWEVENT:
                windowEvent(e.window);
                break;
            default: break;
        }
    }

    void windowEvent(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                if (!minimised_) {
                    minimised_ = true;
                    if (game_.background) game_.background();
                }
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                // Restored and shown can both arrive for one return, and shown also comes when the
                // window first opens; the flag lets foreground run once, and only after a
                // background.
                if (minimised_) {
                    minimised_ = false;
                    if (game_.foreground) game_.foreground();
                }
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // The view takes its size and origin from fit_, so the fit is renewed first. The
                // context survives a resize, so surfaceCreated isn't called again.
                fitSurface();
                glView().setFrameSize(float(fit_.w), float(fit_.h));
                glView().setFrameOrigin(fit_.x, fit_.y);
                break;
            default: break;
        }
    }

    Window& window_;
    const platform::GameHooks& game_;
    MessageOverlay overlay_;
    Fit fit_;
    bool quit_ = false, mouseDown_ = false, minimised_ = false;
};

}  // namespace

// Returns 1 when no window could be opened, otherwise the loop's code once it has ended.
int run(const platform::GameHooks& game) {
    Window window;
    if (!window.open(game.title, game.width, game.height)) return 1;
    Loop loop(window, game);
    loop.start();
    int code = loop.run();
    // Both callbacks hold a pointer to loop, which is gone when this function returns, so they are
    // cleared here.
    setMessageBoxPresenter(nullptr);
    FileWriter::get().setSettledListener(nullptr);
    window.close();
    return code;
}

}  // namespace eng::desktop
