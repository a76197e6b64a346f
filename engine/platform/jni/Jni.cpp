#include "engine/platform/jni/Jni.h"

#include <atomic>
#include <exception>

#include "engine/base/Log.h"
#include "engine/platform/headless/EglContext.h"
#include "engine/platform/jni/JniJavaHost.h"
#include "engine/platform/jni/RenderThread.h"

namespace eng::jni {

namespace {

// Lives as long as the process: the JVM may still call in while statics are
// torn down at exit.
JniJavaHost* g_host = nullptr;
const JavaSide* g_side = nullptr;

struct Config {
    bool given = false;
    EngineOptions engine;
};
Config g_config;
// Read by natives on any thread before they are handed over.
std::atomic<bool> g_servicesStarted{false};
std::atomic<bool> g_shutDown{false};
RenderThread g_renderThread;
// The context made when the host made none; never freed before shutdown.
EglContext* g_ownContext = nullptr;

template <class F>
void guarded(const char* name, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        log("jni: %s failed: %s", name, e.what());
    } catch (...) {
        log("jni: %s failed", name);
    }
}

template <class T, class F>
T guardedValue(const char* name, T fallback, F&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        log("jni: %s failed: %s", name, e.what());
    } catch (...) {
        log("jni: %s failed", name);
    }
    return fallback;
}

// A native the host may call from any thread. On the rendering thread it
// runs at once, after what other threads handed over before it; elsewhere it
// is handed over. Before the first nativeInit there is no game to act on,
// and after nativeShutdown none any more.
template <class F>
void onRenderingThread(const char* name, F body) {
    if (g_shutDown) return;
    if (!g_renderThread.adopted()) {
        log("jni: %s before the renderer initialisation is ignored", name);
        return;
    }
    if (g_renderThread.isCurrent()) {
        g_renderThread.drain();
        return guarded(name, body);
    }
    // One line for each run of dropped calls, not one per call.
    static std::atomic<bool> dropping{false};
    if (g_renderThread.post([name, body] { guarded(name, body); })) {
        dropping = false;
        return;
    }
    if (!dropping.exchange(true))
        log("jni: %s dropped: %zu calls already wait for the rendering thread, which renders no frames; "
                 "later ones are dropped too while it stays full",
                 name, RenderThread::kQueueLimit);
}

// A native only the rendering thread may call: it reads or runs the game
// itself. False, with a log line, anywhere else.
bool renderingThreadOnly(const char* name) {
    if (!g_renderThread.adopted() || g_renderThread.isCurrent()) return true;
    log("jni: %s called off the rendering thread is refused; call it on the thread that calls nativeRender",
             name);
    return false;
}

// The callbacks touch the settings and the running scene: both exist only
// once the renderer initialisation has run.
bool gameStarted(const char* callback) {
    if (g_shutDown) return false;
    if (!g_servicesStarted) {
        log("jni: %s before the renderer initialisation is ignored", callback);
        return false;
    }
    return true;
}

// A null string reads as "". Modified UTF-8, as the JVM hands it out.
std::string javaString(JNIEnv* env, jstring s) {
    if (!s) return std::string();
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) {
        env->ExceptionClear();  // OutOfMemoryError
        return std::string();
    }
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

void startServicesOnce() {
    if (g_servicesStarted) return;
    if (!g_config.given) {
        g_config.engine = g_side->unconfigured;
        log("jni: nativeConfigure was not called; assets from \"%s\", data in \"%s\"",
            g_config.engine.assetsDir.c_str(), g_config.engine.dataDir.c_str());
    }
    startServices(g_config.engine);
    g_servicesStarted = true;
}

void rendererInit(int width, int height) {
    if (g_shutDown) return;
    // The surface is made on the host's GL thread. A host that replaces that
    // thread (a new view) goes on from the new one.
    if (!g_renderThread.isCurrent()) {
        if (g_renderThread.adopted()) log("jni: nativeInit on another thread: it renders the game from now on");
        g_renderThread.adopt();
    }
    // A host that brings its own GL surface has it current here; one that
    // does not (a plain JVM) gets an off-screen context as its screen.
    if (!Director::get().openGLView() && !EglContext::anyCurrent()) {
        auto* context = new EglContext;
        std::string error;
        if (!context->create(width, height, error)) {
            log("jni: no GL context is current and none can be made (%s); the game waits for the next "
                     "renderer initialisation",
                     error.c_str());
            delete context;
            return;
        }
        g_ownContext = context;
    }
    if (g_ownContext)
        Renderer::get().setDefaultTarget(g_ownContext->framebuffer(), g_ownContext->width(),
                                              g_ownContext->height());
    else
        Renderer::get().setDefaultTarget(0, width, height);  // the host's surface
    startServicesOnce();
    if (g_side->game.surfaceCreated) g_side->game.surfaceCreated(width, height);
}


void shutdownOnce() {
    if (g_shutDown) return;
    g_renderThread.drain();  // what the UI thread handed over last still runs
    g_shutDown = true;
    if (g_servicesStarted) stopServices();
    if (g_ownContext) {
        g_ownContext->destroy();
        delete g_ownContext;
        g_ownContext = nullptr;
    }
}

const char* touchNative(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "nativeTouchesBegin";
        case TouchPhase::Moved: return "nativeTouchesMove";
        default: return "nativeTouchesEnd";
    }
}

}  // namespace

jint onLoad(JavaVM* vm, const JavaSide& side) {
    return guardedValue<jint>("JNI_OnLoad", JNI_ERR, [&]() -> jint {
        JNIEnv* env = nullptr;
        if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) return JNI_ERR;
        if (!g_host) {
            g_side = new JavaSide(side);
            g_host = new JniJavaHost(vm);
            // Here FindClass sees the loader that loaded this library: the app's.
            if (!g_host->useClassLoaderOf(env, g_side->bridgeClass))
                log("jni: %s not found; classes are looked up with FindClass", g_side->bridgeClass);
            setJavaHost(g_host);
            setMessageBoxPresenter([](const MessageBox& box) {
                g_host->callStaticWithStrings(g_side->messageBoxClass, "showMessageBox", {box.title, box.message});
            });
        }
        return JNI_VERSION_1_4;
    });
}

void init(int width, int height) {
    guarded("nativeInit", [&] { rendererInit(width, height); });
}

void render() {
    if (!renderingThreadOnly("nativeRender")) return;
    guarded("nativeRender", [] {
        if (g_shutDown || !g_servicesStarted) return;
        g_renderThread.drain();
        platform::frame(platform::kFrameStep);
        // A host's own surface is swapped by the host; the context made here
        // has no swap, and without a flush Mesa would queue every frame.
        if (g_ownContext) g_ownContext->present();
    });
}

void touch(TouchPhase phase, int id, float x, float y) {
    onRenderingThread(touchNative(phase), [=] {
        if (!g_shutDown && g_servicesStarted) platform::touch(phase, id, Vec2(x, y));
    });
}

void backKey() {
    onRenderingThread("nativeBackKey", [] {
        if (!g_shutDown && g_servicesStarted) platform::backKey();
    });
}

void background() {
    onRenderingThread("nativeOnPause", [] {
        if (!g_shutDown && g_side->game.background) g_side->game.background();
    });
}

void foreground() {
    onRenderingThread("nativeOnResume", [] {
        if (!g_shutDown && g_side->game.foreground) g_side->game.foreground();
    });
}

void configure(JNIEnv* env, jstring assetsDir, jstring dataDir, jstring third, void (*more)(const std::string&)) {
    if (!renderingThreadOnly("nativeConfigure")) return;
    guarded("nativeConfigure", [&] {
        if (g_servicesStarted) {
            log("jni: nativeConfigure after the game started is ignored");
            return;
        }
        g_config.engine.assetsDir = javaString(env, assetsDir);
        g_config.engine.dataDir = javaString(env, dataDir);
        g_config.given = true;
        if (more) more(javaString(env, third));
    });
}

void shutdown() {
    if (!renderingThreadOnly("nativeShutdown")) return;
    guarded("nativeShutdown", [] { shutdownOnce(); });
}

void callback(const char* name, void (*run)()) {
    onRenderingThread(name, [name, run] {
        if (gameStarted(name)) run();
    });
}

void callback(const char* name, JNIEnv* env, jstring text, void (*run)(const char*)) {
    // The string is read here: a JNIEnv belongs to the thread that called.
    std::string value = guardedValue<std::string>(name, "", [&] { return javaString(env, text); });
    onRenderingThread(name, [name, value, run] {
        if (gameStarted(name)) run(value.c_str());
    });
}

jstring query(const char* name, JNIEnv* env, std::string (*read)()) {
    if (!renderingThreadOnly(name)) return nullptr;
    std::string text = guardedValue<std::string>(name, "{}", [read] { return read(); });
    jstring out = env->NewStringUTF(text.c_str());
    if (!out) env->ExceptionClear();
    return out;
}

}  // namespace eng::jni
