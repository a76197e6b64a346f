/*
 * Calls static Java methods through JNI by class path, method name and signature. A call takes the
 * thread's JNIEnv from env(), looks up class and method in staticMethod(), makes the call that
 * fits the signature, then clears a pending exception and releases its local references. Classes
 * come through the ClassLoader stored by useClassLoaderOf(), or through FindClass while none is
 * stored, so the loader has to be set before threads attached here look up the application's
 * classes.
 */
#include "engine/platform/jni/JniJavaHost.h"

#include "engine/base/Log.h"

namespace eng {

namespace {

// Detaches, when its thread ends, a thread that env() attached.
struct AttachedThread {
    // Stays null on a thread that was attached before env() saw it: whoever attached that thread
    // detaches it.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

// Drops whatever a JNI call left pending; true if there was something.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

JniJavaHost::~JniJavaHost() {
    JNIEnv* env = nullptr;
    // Never attach here: at process exit the JVM may be going away.
    if (loader_ && vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK)
        env->DeleteGlobalRef(loader_);
}

JNIEnv* JniJavaHost::env() {
    JNIEnv* env = nullptr;
    // GetEnv succeeds for the JVM's own threads and for those attached earlier, so only the first
    // call on an unknown thread pays for attaching.
    jint rc = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (rc == JNI_OK) return env;
    if (rc != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_4, const_cast<char*>("corvella native"), nullptr};
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    t_attached.vm = vm_;
    return env;
}

// True means the anchor class was found, even when it has no loader of its own and loader_ stays
// as it was.
bool JniJavaHost::useClassLoaderOf(JNIEnv* env, const char* anchorClass) {
    jclass anchor = env->FindClass(anchorClass);
    if (!anchor) {
        clearException(env);
        return false;
    }
    useClassLoaderOf(env, anchor);
    env->DeleteLocalRef(anchor);
    return true;
}

// Asks the anchor for its loader through Class.getClassLoader() and looks up
// ClassLoader.loadClass() for findClass() to call. If a lookup fails or the loader is null,
// loader_ and loadClass_ keep their former values. The caller keeps its reference to anchor.
void JniJavaHost::useClassLoaderOf(JNIEnv* env, jclass anchor) {
    jclass classClass = env->FindClass("java/lang/Class");
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID getLoader =
        classClass ? env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
    jmethodID loadClass =
        loaderClass ? env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;") : nullptr;
    jobject loader = (getLoader && loadClass) ? env->CallObjectMethod(anchor, getLoader) : nullptr;
    clearException(env);
    // No loader means the boot loader, which FindClass already searches.
    if (loader) {
        if (loader_) env->DeleteGlobalRef(loader_);
        // The local reference from getClassLoader() belongs to one thread and ends with the native
        // call; only a global one may be kept in a member.
        loader_ = env->NewGlobalRef(loader);
        loadClass_ = loadClass;  // ClassLoader is never unloaded, so the id stays valid
        env->DeleteLocalRef(loader);
    }
    if (loaderClass) env->DeleteLocalRef(loaderClass);
    if (classClass) env->DeleteLocalRef(classClass);
}

jclass JniJavaHost::findClass(JNIEnv* env, const std::string& classPath) {
    if (!loader_) {
        jclass c = env->FindClass(classPath.c_str());
        if (!c) clearException(env);
        return c;
    }
    // FindClass takes com/x/Main, loadClass() takes com.x.Main.
    std::string dotted = classPath;
    for (char& c : dotted)
        if (c == '/') c = '.';
    jstring name = env->NewStringUTF(dotted.c_str());
    if (!name) {
        clearException(env);
        return nullptr;
    }
    jobject c = env->CallObjectMethod(loader_, loadClass_, name);
    // DeleteLocalRef is among the few JNI functions allowed while an exception is pending, so the
    // name can go before the check.
    env->DeleteLocalRef(name);
    if (clearException(env)) {  // ClassNotFoundException
        if (c) env->DeleteLocalRef(c);
        return nullptr;
    }
    return static_cast<jclass>(c);
}

void JniJavaHost::reportOnce(const std::string& key, const char* what) {
    {
        std::lock_guard<std::mutex> lock(reportedMutex_);
        // insert() gives false for a key already in the set, so repeats end here; the log call
        // runs outside the lock.
        if (!reported_.insert(key).second) return;
    }
    log("java: %s: %s", key.c_str(), what);
}

// A class or method that is not there is skipped silently: the Java side
// decides what it offers, and a missing piece is not an error of the game's.
jmethodID JniJavaHost::staticMethod(JNIEnv* env, const std::string& classPath, const std::string& method,
                                    const std::string& signature, jclass& cls) {
    cls = findClass(env, classPath);
    if (!cls) return nullptr;
    jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (!id) {
        clearException(env);  // NoSuchMethodError
        env->DeleteLocalRef(cls);
        cls = nullptr;
    }
    return id;
}

void JniJavaHost::callStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                             bool /*releaseClass*/) {
    std::string key = classPath + "." + method + signature;
    // Only methods without parameters can be called without arguments.
    if (signature.size() < 3 || signature.compare(0, 2, "()") != 0) {
        reportOnce(key, "takes parameters; the call is skipped");
        return;
    }
    JNIEnv* env = this->env();
    jclass cls = nullptr;
    jmethodID id = env ? staticMethod(env, classPath, method, signature, cls) : nullptr;
    // There is no class reference to release here: staticMethod() has already dropped it when the
    // method is missing.
    if (!id) return;
    // The character after "()" is the return type, and JNI requires the Call function of that
    // type: "()I" leads to CallStaticIntMethod, "()V" falls to the default.
    switch (signature[2]) {
        case 'L':
        case '[': {
            jobject result = env->CallStaticObjectMethod(cls, id);
            if (result) env->DeleteLocalRef(result);
            break;
        }
        case 'Z': env->CallStaticBooleanMethod(cls, id); break;
        case 'B': env->CallStaticByteMethod(cls, id); break;
        case 'C': env->CallStaticCharMethod(cls, id); break;
        case 'S': env->CallStaticShortMethod(cls, id); break;
        case 'I': env->CallStaticIntMethod(cls, id); break;
        case 'J': env->CallStaticLongMethod(cls, id); break;
        case 'F': env->CallStaticFloatMethod(cls, id); break;
        case 'D': env->CallStaticDoubleMethod(cls, id); break;
        default: env->CallStaticVoidMethod(cls, id); break;
    }
    if (clearException(env)) reportOnce(key + " threw", "the exception is dropped");
    env->DeleteLocalRef(cls);
}

void JniJavaHost::callStaticWithStrings(const std::string& classPath, const std::string& method,
                                        const std::vector<std::string>& args) {
    // Two arguments give (Ljava/lang/String;Ljava/lang/String;)V, none gives ()V.
    std::string signature = "(";
    for (size_t i = 0; i < args.size(); ++i) signature += "Ljava/lang/String;";
    signature += ")V";
    std::string key = classPath + "." + method + signature;
    JNIEnv* env = this->env();
    jclass cls = nullptr;
    jmethodID id = env ? staticMethod(env, classPath, method, signature, cls) : nullptr;
    if (!id) return;
    std::vector<jvalue> values(args.size());
    bool made = true;
    for (size_t i = 0; i < args.size(); ++i) {
        values[i].l = env->NewStringUTF(args[i].c_str());
        if (!values[i].l) made = false;
    }
    if (made) {
        // The number of arguments is known only at run time, so the form taking an array of jvalue
        // is used.
        env->CallStaticVoidMethodA(cls, id, values.data());
        if (clearException(env)) reportOnce(key + " threw", "the exception is dropped");
    } else {
        clearException(env);  // OutOfMemoryError from NewStringUTF
    }
    for (jvalue& v : values)
        if (v.l) env->DeleteLocalRef(v.l);
    env->DeleteLocalRef(cls);
}

}  // namespace eng
