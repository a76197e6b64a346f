#pragma once
// The JNI platform: the game as a library that a Java host loads and drives.
// The host owns the loop and calls natives: the renderer's on the one thread
// that renders, the others from any thread (they are handed over to the
// rendering thread, see RenderThread). No C++ exception crosses into the JVM.
//
// A JNI symbol spells its class's package, which belongs to the app, so the
// app writes its natives with the macros at the end, naming each class once.
#include <jni.h>

#include <string>

#include "engine/Engine.h"
#include "engine/platform/Platform.h"

namespace eng::jni {

// What the app tells the platform about itself, at load.
struct JavaSide {
    const char* bridgeClass = "";      // its class loader finds the app's classes
    const char* messageBoxClass = "";  // static showMessageBox(String title, String message)
    EngineOptions unconfigured;        // where assets and data are when the host configures nothing
    platform::GameHooks game;
};

jint onLoad(JavaVM* vm, const JavaSide& side);

// The renderer's natives. init is the renderer initialisation: it adopts the
// calling thread as the rendering thread, and makes an off-screen context
// when the host has none current.
void init(int width, int height);
void render();
void touch(TouchPhase phase, int id, float x, float y);
void backKey();
void background();
void foreground();

// Where the assets and the writable folder are; before the first init.
// `more` takes the third string argument (the app's own setting).
void configure(JNIEnv* env, jstring assetsDir, jstring dataDir, jstring third, void (*more)(const std::string&));
// Stops the services and frees the off-screen context; later calls do nothing.
void shutdown();

// The app's own callbacks, handed to the rendering thread like the input,
// once the game has started.
void callback(const char* name, void (*run)());
void callback(const char* name, JNIEnv* env, jstring text, void (*run)(const char*));
// A string from the game, on the rendering thread only (null elsewhere).
jstring query(const char* name, JNIEnv* env, std::string (*read)());

}  // namespace eng::jni

// JNI_OnLoad, with the app's JavaSide.
#define ENG_JNI_ON_LOAD(javaSide) \
    extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) { return eng::jni::onLoad(vm, javaSide); }

// The renderer class's natives: nativeInit, nativeRender, nativeTouchesBegin,
// nativeTouchesMove, nativeTouchesEnd, nativeBackKey, nativeOnPause and
// nativeOnResume. `cls` is Java_ and the class's whole name, dots as _.
#define ENG_JNI_RENDERER(cls)                                                                          \
    extern "C" {                                                                                       \
    JNIEXPORT void JNICALL cls##_nativeInit(JNIEnv*, jclass, jint w, jint h) { eng::jni::init(w, h); } \
    JNIEXPORT void JNICALL cls##_nativeRender(JNIEnv*, jclass) { eng::jni::render(); }                 \
    JNIEXPORT void JNICALL cls##_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {    \
        eng::jni::touch(eng::TouchPhase::Began, id, x, y);                                             \
    }                                                                                                  \
    JNIEXPORT void JNICALL cls##_nativeTouchesMove(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {     \
        eng::jni::touch(eng::TouchPhase::Moved, id, x, y);                                             \
    }                                                                                                  \
    JNIEXPORT void JNICALL cls##_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {      \
        eng::jni::touch(eng::TouchPhase::Ended, id, x, y);                                             \
    }                                                                                                  \
    JNIEXPORT void JNICALL cls##_nativeBackKey(JNIEnv*, jclass) { eng::jni::backKey(); }               \
    JNIEXPORT void JNICALL cls##_nativeOnPause(JNIEnv*, jclass) { eng::jni::background(); }            \
    JNIEXPORT void JNICALL cls##_nativeOnResume(JNIEnv*, jclass) { eng::jni::foreground(); }           \
    }

// nativeConfigure(String assetsDir, String dataDir, String third) and
// nativeShutdown(), with `more` taking the third string.
#define ENG_JNI_HOST(cls, more)                                                                                  \
    extern "C" {                                                                                                 \
    JNIEXPORT void JNICALL cls##_nativeConfigure(JNIEnv* env, jclass, jstring assets, jstring data, jstring t) { \
        eng::jni::configure(env, assets, data, t, more);                                                         \
    }                                                                                                            \
    JNIEXPORT void JNICALL cls##_nativeShutdown(JNIEnv*, jclass) { eng::jni::shutdown(); }                       \
    }

// An app's callback method(), or method(String), and a String method().
#define ENG_JNI_CALLBACK(cls, method, run) \
    extern "C" JNIEXPORT void JNICALL cls##_##method(JNIEnv*, jclass) { eng::jni::callback(#method, run); }
#define ENG_JNI_TEXT_CALLBACK(cls, method, run)                                           \
    extern "C" JNIEXPORT void JNICALL cls##_##method(JNIEnv* env, jclass, jstring text) { \
        eng::jni::callback(#method, env, text, run);                                      \
    }
#define ENG_JNI_QUERY(cls, method, read)                                       \
    extern "C" JNIEXPORT jstring JNICALL cls##_##method(JNIEnv* env, jclass) { \
        return eng::jni::query(#method, env, read);                            \
    }
