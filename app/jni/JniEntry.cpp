// The natives of the app's Java side, package com.quillmoor.corvella: the
// engine's renderer class and the game's bridge class. The JNI platform
// (engine/platform/jni) runs them; see docs/jni.md for the threads.
#include "app/driver/StateDump.h"
#include "app/shell/NativeEntry.h"
#include "engine/platform/jni/Jni.h"
#include "services/GoogleAnalytics.h"
#include "services/demoClass.h"

namespace {

eng::jni::JavaSide javaSide() {
    eng::jni::JavaSide side;
    side.bridgeClass = javaside::kBridgeClass;
    side.messageBoxClass = javaside::kEngineActivityClass;  // the engine's activity base class
    side.unconfigured = {"assets", "corvella-data"};
    side.game = native::hooks();
    return side;
}

// ASCII only, so it is valid modified UTF-8.
std::string stateDump() {
    return driver::stateDump().dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

ENG_JNI_ON_LOAD(javaSide())
ENG_JNI_RENDERER(Java_com_quillmoor_corvella_engine_EngineRenderer)

// nativeConfigure's third string is where the analytics hits go.
ENG_JNI_HOST(Java_com_quillmoor_corvella_NativeBridge, &GoogleAnalytics::setEndpoint)
ENG_JNI_TEXT_CALLBACK(Java_com_quillmoor_corvella_NativeBridge, ScaleMyView, native::ScaleMyView)
ENG_JNI_CALLBACK(Java_com_quillmoor_corvella_NativeBridge, isAdColonyAdAvailable, native::isAdColonyAdAvailable)
ENG_JNI_CALLBACK(Java_com_quillmoor_corvella_NativeBridge, AdColonyVideoShown, native::AdColonyVideoShown)
// The whole game state as JSON, the driver's dump.
ENG_JNI_QUERY(Java_com_quillmoor_corvella_NativeBridge, nativeStateDump, stateDump)
