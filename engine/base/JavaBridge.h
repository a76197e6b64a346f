#pragma once
// Calls into the host application's Java side, by class path, static method
// name and JNI signature. A host that cannot find the class or the method
// skips the call silently. Each platform installs its host.
#include <string>
#include <vector>

namespace eng {

class JavaHost {
public:
    virtual ~JavaHost() = default;
    // Calls a static method; any result is dropped. `releaseClass` asks the
    // host to free its local class reference after the call.
    virtual void callStatic(const std::string& classPath, const std::string& method,
                            const std::string& signature, bool releaseClass) = 0;
};

// Stands in for the Java side where there is none (desktop, headless): it
// records each call by method name and logs it.
class RecordingJavaHost : public JavaHost {
public:
    void callStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                    bool releaseClass) override;
    const std::vector<std::string>& calls() const { return calls_; }

private:
    std::vector<std::string> calls_;
};

// nullptr puts back the recording host.
void setJavaHost(JavaHost* host);
JavaHost& javaHost();

}  // namespace eng
