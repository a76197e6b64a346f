/*
 * Opens a shared library with dlopen and looks up its symbols, leaving the reason for a failure in
 * failure_, which load() hands to its caller.
 */
#include "engine/platform/native/SharedLibrary.h"

#include <dlfcn.h>

namespace eng {

bool SharedLibrary::open() {
    handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (handle_) return true;
    const char* why = dlerror();
    failure_ = std::string("cannot load ") + soname_ + " (" + (why ? why : "unknown error") + ")";
    return false;
}

void* SharedLibrary::symbol(const char* name) {
    void* p = handle_ ? dlsym(handle_, name) : nullptr;
    if (!p) failure_ = std::string(soname_) + " has no " + name;
    return p;
}

}  // namespace eng
