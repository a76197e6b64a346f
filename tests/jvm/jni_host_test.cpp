// The JNI Java host against a JVM made in this process. The app's classes come
// from a class loader of their own, not from the JVM's class path: as in an
// app, a native thread attached later sees only the system class loader.
#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/jni/JniJavaHost.h"
#include "engine/platform/jni/RenderThread.h"

namespace {

constexpr const char* kActivity = "com/quillmoor/corvella/CorvellaActivity";
constexpr const char* kEngineActivity = "com/quillmoor/corvella/engine/EngineActivity";
const std::string kReturnsActivity = std::string("()L") + kActivity + ";";

class JniHostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (vm_) return;
        // -Xcheck:jni turns misuse (a pending exception, local references piling
        // up) into warnings, which fail the test run.
        JavaVMOption options[] = {{const_cast<char*>("-Xcheck:jni"), nullptr},
                                  {const_cast<char*>("-Djava.awt.headless=true"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        ASSERT_EQ(JNI_OK, JNI_CreateJavaVM(&vm_, reinterpret_cast<void**>(&env), &args));
        eng::setLogEcho(false);
    }

    void SetUp() override {
        ASSERT_NE(nullptr, vm_);
        ASSERT_EQ(JNI_OK, vm_->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_4));
        ASSERT_EQ(JNI_OK, env_->PushLocalFrame(64));
    }

    void TearDown() override {
        ASSERT_FALSE(env_->ExceptionCheck());
        env_->PopLocalFrame(nullptr);
    }

    // Checks, and so tells -Xcheck:jni that the test looked.
    void expectNoException(const char* after) {
        if (!env_->ExceptionCheck()) return;
        env_->ExceptionDescribe();
        env_->ExceptionClear();
        ADD_FAILURE() << "a Java exception after " << after;
    }

    // A class loader of the given jars, with the system class loader as parent.
    jobject appLoader(const std::vector<std::string>& jars) {
        jclass urlClass = env_->FindClass("java/net/URL");
        jmethodID urlInit = env_->GetMethodID(urlClass, "<init>", "(Ljava/lang/String;)V");
        jobjectArray urls = env_->NewObjectArray(jsize(jars.size()), urlClass, nullptr);
        for (size_t i = 0; i < jars.size(); ++i) {
            jstring spec = env_->NewStringUTF(("file:" + jars[i]).c_str());
            env_->SetObjectArrayElement(urls, jsize(i), env_->NewObject(urlClass, urlInit, spec));
            expectNoException("new URL");
        }
        jclass loaderClass = env_->FindClass("java/net/URLClassLoader");
        jmethodID loaderInit = env_->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;)V");
        jobject loader = env_->NewObject(loaderClass, loaderInit, urls);
        expectNoException("new URLClassLoader");
        return loader;
    }

    jclass loadThrough(jobject loader, const char* dottedName) {
        jclass loaderClass = env_->FindClass("java/lang/ClassLoader");
        jmethodID loadClass = env_->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        auto cls = static_cast<jclass>(env_->CallObjectMethod(loader, loadClass, env_->NewStringUTF(dottedName)));
        expectNoException(dottedName);
        return cls;
    }

    // toString() of a static method's List<String>.
    std::string listOf(jclass cls, const char* method) {
        jmethodID id = env_->GetStaticMethodID(cls, method, "()Ljava/util/List;");
        jobject list = env_->CallStaticObjectMethod(cls, id);
        expectNoException(method);
        return javaToString(list);
    }

    std::string javaToString(jobject object) {
        jclass objectClass = env_->FindClass("java/lang/Object");
        jmethodID toString = env_->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
        auto s = static_cast<jstring>(env_->CallObjectMethod(object, toString));
        expectNoException("toString");
        const char* chars = env_->GetStringUTFChars(s, nullptr);
        std::string out(chars);
        env_->ReleaseStringUTFChars(s, chars);
        return out;
    }

    // The names of the JVM's live threads.
    std::string liveThreads() {
        jclass threadClass = env_->FindClass("java/lang/Thread");
        jmethodID all = env_->GetStaticMethodID(threadClass, "getAllStackTraces", "()Ljava/util/Map;");
        jobject map = env_->CallStaticObjectMethod(threadClass, all);
        expectNoException("getAllStackTraces");
        jmethodID keySet = env_->GetMethodID(env_->FindClass("java/util/Map"), "keySet", "()Ljava/util/Set;");
        jobject keys = env_->CallObjectMethod(map, keySet);
        expectNoException("keySet");
        return javaToString(keys);
    }

    static size_t logLinesWith(const std::string& text) {
        size_t n = 0;
        for (auto& line : eng::logLines())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    static JavaVM* vm_;
    JNIEnv* env_ = nullptr;
};

JavaVM* JniHostTest::vm_ = nullptr;

TEST_F(JniHostTest, AThreadAttachedLaterReachesTheAppsClassesThroughTheAppsLoader) {
    jclass engineActivity = loadThrough(appLoader({CORVELLA_JAR}), "com.quillmoor.corvella.engine.EngineActivity");
    eng::JniJavaHost host(vm_);
    host.useClassLoaderOf(env_, engineActivity);

    bool pending = true;
    std::thread rendering([&] {
        host.callStatic(kActivity, "showMore", kReturnsActivity, false);
        host.callStatic(kEngineActivity, "showInterstitialAd", "()V", true);
        host.callStaticWithStrings(kEngineActivity, "showMessageBox", {"Title", "Text"});
        JNIEnv* env = host.env();
        pending = !env || env->ExceptionCheck();
    });
    rendering.join();

    EXPECT_FALSE(pending);
    EXPECT_EQ("[showMore, showInterstitialAd]", listOf(engineActivity, "calls"));
    EXPECT_EQ("[Title|Text]", listOf(engineActivity, "messageBoxes"));
    // The host attached the thread and detached it when it ended.
    EXPECT_EQ(std::string::npos, liveThreads().find("corvella native")) << liveThreads();
}

TEST_F(JniHostTest, WithoutTheAppsLoaderAThreadAttachedLaterSkipsTheCallQuietly) {
    jclass engineActivity = loadThrough(appLoader({CORVELLA_JAR}), "com.quillmoor.corvella.engine.EngineActivity");
    eng::JniJavaHost host(vm_);
    size_t before = logLinesWith("java: ");

    bool pending = true;
    std::thread rendering([&] {
        for (int i = 0; i < 3; ++i) host.callStatic(kActivity, "showMore", kReturnsActivity, false);
        pending = host.env()->ExceptionCheck();
    });
    rendering.join();

    EXPECT_FALSE(pending);
    EXPECT_EQ("[]", listOf(engineActivity, "calls"));
    EXPECT_EQ(before, logLinesWith("java: ")) << "a missing class is skipped silently";
}

// Each call that cannot be made is skipped, leaves no exception pending, and
// the next good call still works. A missing class or method is skipped
// silently; a method that throws or a call that cannot be made without
// arguments gets one log line however often it is asked for.
TEST_F(JniHostTest, ACallThatCannotBeMadeIsSkipped) {
    struct Case {
        const char* what;
        std::string classPath, method, signature;
        const char* recorded;  // what the Java side saw of the two calls
        const char* logged;    // nullptr: nothing is logged
    };
    const std::vector<Case> cases = {
        {"missing method", kActivity, "showMore", kReturnsActivity, "", nullptr},
        {"wrong signature", kActivity, "hideMore", "()V", "", nullptr},
        {"missing class", "com/quillmoor/corvella/Nowhere", "showMore", kReturnsActivity, "", nullptr},
        {"method that throws", kActivity, "getInstance", kReturnsActivity, "getInstance, getInstance, ", "threw"},
        {"method with parameters", kEngineActivity, "showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V", "",
         "takes parameters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(JNI_OK, env_->PushLocalFrame(64));
        // The variant activity lacks showMore and its getInstance throws.
        jobject loader = appLoader({NO_SHOWMORE_JAR, CORVELLA_JAR});
        jclass engineActivity = loadThrough(loader, "com.quillmoor.corvella.engine.EngineActivity");
        eng::JniJavaHost host(vm_);
        host.useClassLoaderOf(env_, engineActivity);
        size_t before = logLinesWith(c.logged ? c.logged : "java: ");

        host.callStatic(c.classPath, c.method, c.signature, false);
        EXPECT_FALSE(env_->ExceptionCheck());
        host.callStatic(c.classPath, c.method, c.signature, false);
        EXPECT_FALSE(env_->ExceptionCheck());
        env_->ExceptionClear();
        host.callStatic(kEngineActivity, "showInterstitialAd", "()V", true);

        EXPECT_EQ("[" + std::string(c.recorded) + "showInterstitialAd]", listOf(engineActivity, "calls"));
        EXPECT_EQ(before + (c.logged ? 1 : 0), logLinesWith(c.logged ? c.logged : "java: "));
        env_->PopLocalFrame(nullptr);
    }
}

// A native thread has no Java frame to return to, so nothing frees the local
// references a call leaves behind; -Xcheck:jni reports them past 32.
TEST_F(JniHostTest, ManyCallsFromANativeThreadKeepNoLocalReferences) {
    jclass engineActivity = loadThrough(appLoader({CORVELLA_JAR}), "com.quillmoor.corvella.engine.EngineActivity");
    eng::JniJavaHost host(vm_);
    host.useClassLoaderOf(env_, engineActivity);
    std::thread rendering([&] {
        for (int i = 0; i < 100; ++i) {
            host.callStatic(kActivity, "mainScreenFalse", kReturnsActivity, false);
            host.callStatic(kEngineActivity, "showInterstitialAd", "()V", true);
            host.callStaticWithStrings(kEngineActivity, "showMessageBox", {"t", "m"});
        }
    });
    rendering.join();
    std::string calls = listOf(engineActivity, "calls");
    EXPECT_EQ(200u, size_t(std::count(calls.begin(), calls.end(), ',')) + 1);
}

// Calls handed over from another thread run on the rendering thread, in the
// order they came; a queue that nobody drains stops at its limit.
TEST(RenderThread, RunsHandedOverWorkInOrderOnItsOwnThreadAndStaysBounded) {
    eng::RenderThread rendering;
    EXPECT_FALSE(rendering.adopted());
    rendering.adopt();
    EXPECT_TRUE(rendering.isCurrent());
    std::vector<int> ran;
    std::vector<bool> onRendering;
    size_t accepted = 0;
    std::thread ui([&] {
        EXPECT_FALSE(rendering.isCurrent());
        for (int i = 0; i < int(eng::RenderThread::kQueueLimit) + 10; ++i)
            accepted += rendering.post([&, i] {
                ran.push_back(i);
                onRendering.push_back(rendering.isCurrent());
            });
    });
    ui.join();
    EXPECT_EQ(accepted, eng::RenderThread::kQueueLimit);
    EXPECT_TRUE(ran.empty()) << "nothing runs before the rendering thread drains";
    rendering.drain();
    ASSERT_EQ(ran.size(), eng::RenderThread::kQueueLimit);
    for (size_t i = 0; i < ran.size(); ++i) ASSERT_EQ(ran[i], int(i));
    EXPECT_EQ(std::count(onRendering.begin(), onRendering.end(), false), 0);
    EXPECT_EQ(rendering.pending(), 0u);
}

}  // namespace
