// The native methods of the app's Java side, package com.quillmoor.corvella.
// The game runs on one thread, the one that calls nativeInit and
// nativeRender. The natives a host calls from its UI thread are handed to it
// and run at the start of its next frame; the others are refused off it (see
// docs/jni.md). No C++ exception may cross into the JVM: every body runs
// inside guarded().
#include <jni.h>

#include <atomic>
#include <exception>
#include <string>

#include "services/GoogleAnalytics.h"
#include "app/shell/NativeEntry.h"
#include "services/demoClass.h"
#include "app/driver/StateDump.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/platform/headless/EglContext.h"
#include "engine/platform/jni/JniJavaHost.h"
#include "engine/platform/jni/RenderThread.h"

namespace {

constexpr float kFrameStep = 1.0f / 60;
// The engine's activity base class shows the engine's message boxes.
constexpr const char* kMessageBoxMethod = "showMessageBox";

// Lives as long as the process: the JVM may still call in while statics are
// torn down at exit.
eng::JniJavaHost* g_host = nullptr;

struct Config {
    bool given = false;
    eng::EngineOptions engine;
};
Config g_config;
// Read by natives on any thread before they are handed over.
std::atomic<bool> g_servicesStarted{false};
std::atomic<bool> g_shutDown{false};
eng::RenderThread g_renderThread;
// The context made when the host made none; never freed before shutdown.
eng::EglContext* g_ownContext = nullptr;

template <class F>
void guarded(const char* name, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        eng::log("jni: %s failed: %s", name, e.what());
    } catch (...) {
        eng::log("jni: %s failed", name);
    }
}

template <class T, class F>
T guardedValue(const char* name, T fallback, F&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        eng::log("jni: %s failed: %s", name, e.what());
    } catch (...) {
        eng::log("jni: %s failed", name);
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
        eng::log("jni: %s before the renderer initialisation is ignored", name);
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
        eng::log("jni: %s dropped: %zu calls already wait for the rendering thread, which renders no frames; "
                 "later ones are dropped too while it stays full",
                 name, eng::RenderThread::kQueueLimit);
}

// A native only the rendering thread may call: it reads or runs the game
// itself. False, with a log line, anywhere else.
bool renderingThreadOnly(const char* name) {
    if (!g_renderThread.adopted() || g_renderThread.isCurrent()) return true;
    eng::log("jni: %s called off the rendering thread is refused; call it on the thread that calls nativeRender",
             name);
    return false;
}

// The callbacks touch the settings and the running scene: both exist only
// once the renderer initialisation has run.
bool gameStarted(const char* callback) {
    if (g_shutDown) return false;
    if (!g_servicesStarted) {
        eng::log("jni: %s before the renderer initialisation is ignored", callback);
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
        g_config.engine = {"assets", "corvella-data"};
        eng::log("jni: nativeConfigure was not called; assets from \"assets\", data in \"corvella-data\"");
    }
    eng::startServices(g_config.engine);
    g_servicesStarted = true;
}

void rendererInit(int width, int height) {
    if (g_shutDown) return;
    // The surface is made on the host's GL thread. A host that replaces that
    // thread (a new view) goes on from the new one.
    if (!g_renderThread.isCurrent()) {
        if (g_renderThread.adopted()) eng::log("jni: nativeInit on another thread: it renders the game from now on");
        g_renderThread.adopt();
    }
    // A host that brings its own GL surface has it current here; one that
    // does not (a plain JVM) gets an off-screen context as its screen.
    if (!eng::Director::get().openGLView() && !eng::EglContext::anyCurrent()) {
        auto* context = new eng::EglContext;
        std::string error;
        if (!context->create(width, height, error)) {
            eng::log("jni: no GL context is current and none can be made (%s); the game waits for the next "
                     "renderer initialisation",
                     error.c_str());
            delete context;
            return;
        }
        g_ownContext = context;
    }
    if (g_ownContext)
        eng::Renderer::get().setDefaultTarget(g_ownContext->framebuffer(), g_ownContext->width(),
                                              g_ownContext->height());
    else
        eng::Renderer::get().setDefaultTarget(0, width, height);  // the host's surface
    startServicesOnce();
    native::rendererInit(width, height);
}

void touches(eng::TouchPhase phase, jint id, jfloat x, jfloat y) {
    if (g_shutDown || !g_servicesStarted) return;
    eng::Director::get().handleTouches(phase, {int(id)}, {eng::Vec2(x, y)});
}

void shutdown() {
    if (g_shutDown) return;
    g_renderThread.drain();  // what the UI thread handed over last still runs
    g_shutDown = true;
    if (g_servicesStarted) eng::stopServices();
    if (g_ownContext) {
        g_ownContext->destroy();
        delete g_ownContext;
        g_ownContext = nullptr;
    }
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    return guardedValue<jint>("JNI_OnLoad", JNI_ERR, [&]() -> jint {
        JNIEnv* env = nullptr;
        if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) return JNI_ERR;
        if (!g_host) {
            g_host = new eng::JniJavaHost(vm);
            // Here FindClass sees the loader that loaded this library: the app's.
            if (!g_host->useClassLoaderOf(env, javaside::kBridgeClass))
                eng::log("jni: %s not found; classes are looked up with FindClass", javaside::kBridgeClass);
            eng::setJavaHost(g_host);
            eng::setMessageBoxPresenter([](const eng::MessageBox& box) {
                g_host->callStaticWithStrings(javaside::kEngineActivityClass, kMessageBoxMethod,
                                              {box.title, box.message});
            });
        }
        return JNI_VERSION_1_4;
    });
}

// --- com.quillmoor.corvella.engine.EngineRenderer: the rendering thread ---

JNIEXPORT void JNICALL Java_com_quillmoor_corvella_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint w,
                                                                                     jint h) {
    guarded("nativeInit", [&] { rendererInit(w, h); });
}

JNIEXPORT void JNICALL Java_com_quillmoor_corvella_engine_EngineRenderer_nativeRender(JNIEnv*, jclass) {
    if (!renderingThreadOnly("nativeRender")) return;
    guarded("nativeRender", [] {
        if (g_shutDown || !g_servicesStarted) return;
        g_renderThread.drain();
        eng::Director::get().mainLoop(kFrameStep);
        // A host's own surface is swapped by the host; the context made here
        // has no swap, and without a flush Mesa would queue every frame.
        if (g_ownContext) g_ownContext->present();
    });
}

JNIEXPORT void JNICALL Java_com_quillmoor_corvella_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id,
                                                                                             jfloat x, jfloat y) {
    onRenderingThread("nativeTouchesBegin", [=] { touches(eng::TouchPhase::Began, id, x, y); });
}

JNIEXPORT void JNICALL Java_com_quillmoor_corvella_engine_EngineRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id,
                                                                                            jfloat x, jfloat y) {
    onRenderingThread("nativeTouchesMove", [=] { touches(eng::TouchPhase::Moved, id, x, y); });
}

JNIEXPORT void JNICALL Java_com_quillmoor_corvella_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id,
                                                                                           jfloat x, jfloat y) {
    onRenderingThread("nativeTouchesEnd", [=] { touches(eng::TouchPhase::Ended, id, x, y); });
}

JNIEXPORT void JNICALL Java_com_quillmoor_corvella_engine_EngineRenderer_nativeBackKey(JNIEnv*, jclass) {
    onRenderingThread("nativeBackKey", [] {
        if (!g_shutDown && g_servicesStarted) eng::Director::get().handleBackKey();
    });
}

JNIEXPORT void JNICALL Java_com_quillmoor_corvella_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    onRenderingThread("nativeOnPause", [] {
        if (!g_shutDown) native::onPause();
    });
}

JNIEXPORT void JNICALL Java_com_quillmoor_corvella_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    onRenderingThread("nativeOnResume", [] {
        if (!g_shutDown) native::onResume();
    });
}

// --- com.quillmoor.corvella.NativeBridge: the game's callbacks and setup ---

JNIEXPORT void JNICALL Java_com_quillmoor_corvella_NativeBridge_nativeConfigure(JNIEnv* env, jclass, jstring assetsDir,
                                                                                jstring dataDir,
                                                                                jstring analyticsEndpoint) {
    if (!renderingThreadOnly("nativeConfigure")) return;
    guarded("nativeConfigure", [&] {
        if (g_servicesStarted) {
            eng::log("jni: nativeConfigure after the game started is ignored");
            return;
        }
        g_config.engine.assetsDir = javaString(env, assetsDir);
        g_config.engine.dataDir = javaString(env, dataDir);
        g_config.given = true;
        GoogleAnalytics::setEndpoint(javaString(env, analyticsEndpoint));
    });
}

JNIEXPORT void JNICALL Java_com_quillmoor_corvella_NativeBridge_ScaleMyView(JNIEnv* env, jclass, jstring text) {
    // The string is read here: a JNIEnv belongs to the thread that called.
    std::string value = guardedValue<std::string>("ScaleMyView", "", [&] { return javaString(env, text); });
    onRenderingThread("ScaleMyView", [value] {
        if (gameStarted("ScaleMyView")) native::ScaleMyView(value.c_str());
    });
}

JNIEXPORT void JNICALL Java_com_quillmoor_corvella_NativeBridge_isAdColonyAdAvailable(JNIEnv*, jclass) {
    onRenderingThread("isAdColonyAdAvailable", [] {
        if (gameStarted("isAdColonyAdAvailable")) native::isAdColonyAdAvailable();
    });
}

JNIEXPORT void JNICALL Java_com_quillmoor_corvella_NativeBridge_AdColonyVideoShown(JNIEnv*, jclass) {
    onRenderingThread("AdColonyVideoShown", [] {
        if (gameStarted("AdColonyVideoShown")) native::AdColonyVideoShown();
    });
}

// The whole game state as JSON (ASCII only, so it is valid modified UTF-8).
// Null off the rendering thread.
JNIEXPORT jstring JNICALL Java_com_quillmoor_corvella_NativeBridge_nativeStateDump(JNIEnv* env, jclass) {
    if (!renderingThreadOnly("nativeStateDump")) return nullptr;
    std::string text = guardedValue<std::string>("nativeStateDump", "{}", [] {
        return driver::stateDump().dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
    });
    jstring out = env->NewStringUTF(text.c_str());
    if (!out) env->ExceptionClear();
    return out;
}

// Stops the audio device and the HTTP client and frees the off-screen context;
// later calls do nothing. For a host process that ends.
JNIEXPORT void JNICALL Java_com_quillmoor_corvella_NativeBridge_nativeShutdown(JNIEnv*, jclass) {
    if (!renderingThreadOnly("nativeShutdown")) return;
    guarded("nativeShutdown", [] { shutdown(); });
}

}  // extern "C"
