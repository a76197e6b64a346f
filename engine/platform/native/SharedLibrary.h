#pragma once
// A system library opened when it is first needed rather than at launch. A
// library linked to the executable is loaded, with every library it pulls
// in, by every run; sound, text and HTTP pull in about sixty between them,
// and a headless run with nothing to send uses none of them.
#include <string>

namespace eng {

class SharedLibrary {
public:
    // By its file name, such as "libcurl.so.4".
    explicit SharedLibrary(const char* soname) : soname_(soname) {}

    // The first call opens the library (for the rest of the process, its
    // symbols private to its users) and runs bind(*this), which finds the
    // functions; later calls give the same answer. False says why in `error`.
    template <class Bind>
    bool load(Bind bind, std::string& error) {
        if (!tried_) {
            tried_ = true;
            ok_ = open() && bind(*this);
        }
        if (!ok_) error = failure_;
        return ok_;
    }

    // Looks up a function, giving it the type of its declaration.
    template <class F>
    bool find(const char* name, F*& fn) {
        fn = reinterpret_cast<F*>(symbol(name));
        return fn != nullptr;
    }

private:
    bool open();
    void* symbol(const char* name);

    const char* soname_;
    void* handle_ = nullptr;
    bool tried_ = false, ok_ = false;
    std::string failure_;
};

}  // namespace eng
