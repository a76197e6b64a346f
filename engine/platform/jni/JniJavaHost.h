#pragma once
// The Java host inside a JVM: each request becomes a JNI call of a static
// method on the application's classes. A class or method that is not there,
// or a Java method that throws, leaves no pending exception behind: the call
// is skipped and the game goes on.
#include <jni.h>

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/base/JavaBridge.h"

namespace eng {

class JniJavaHost : public JavaHost {
public:
    explicit JniJavaHost(JavaVM* vm) : vm_(vm) {}
    ~JniJavaHost() override;
    JniJavaHost(const JniJavaHost&) = delete;
    JniJavaHost& operator=(const JniJavaHost&) = delete;

    // From now on classes are loaded through the loader of `anchorClass` (a
    // class of the application's own, by path), so that a native thread
    // attached later, which would only see the system class loader, finds
    // them too. Call it where the application's classes are visible: in
    // JNI_OnLoad or inside a native method. False when the class is not found.
    bool useClassLoaderOf(JNIEnv* env, const char* anchorClass);
    void useClassLoaderOf(JNIEnv* env, jclass anchorClass);

    // Any result is dropped (a returned object is released at once). The local
    // class reference is always released: a long-lived native thread would
    // otherwise pile them up.
    void callStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                    bool releaseClass) override;
    // A static void method taking Java strings, e.g. (String title, String message).
    // The texts are passed as modified UTF-8.
    void callStaticWithStrings(const std::string& classPath, const std::string& method,
                               const std::vector<std::string>& args);

    // The current thread's environment. A thread the JVM does not know is
    // attached, and detached again when it ends. nullptr when that fails.
    JNIEnv* env();
    JavaVM* vm() const { return vm_; }

private:
    // A local reference, or nullptr with no exception pending.
    jclass findClass(JNIEnv* env, const std::string& classPath);
    // The method and its class (a local reference), or nullptr and no class.
    jmethodID staticMethod(JNIEnv* env, const std::string& classPath, const std::string& method,
                           const std::string& signature, jclass& cls);
    // One log line per distinct fault, however often the game asks.
    void reportOnce(const std::string& key, const char* what);

    JavaVM* vm_;
    jobject loader_ = nullptr;  // global reference
    jmethodID loadClass_ = nullptr;
    std::mutex reportedMutex_;
    std::set<std::string> reported_;
};

}  // namespace eng
