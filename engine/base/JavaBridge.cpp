/*
 * Sends Java calls to the installed host, which is not owned, or else to a recorder.
 */
#include "engine/base/JavaBridge.h"

#include "engine/base/Log.h"

namespace eng {
namespace {
JavaHost* g_host = nullptr;
}

void RecordingJavaHost::callStatic(const std::string& classPath, const std::string& method,
                                   const std::string& signature, bool releaseClass) {
    appendToRecord(calls_, std::string(method));
    log("java: %s.%s%s", classPath.c_str(), method.c_str(), signature.c_str());
}

void setJavaHost(JavaHost* host) { g_host = host; }

JavaHost& javaHost() {
    // Made on first use and kept while another host is installed.
    static RecordingJavaHost recorder;
    return g_host ? *g_host : recorder;
}

}  // namespace eng
