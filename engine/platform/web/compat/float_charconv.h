#pragma once
// Emscripten's bundled C++ library predates floating-point to_chars and
// from_chars; these give the same results for the forms the engine writes
// and reads. The C locale of a browser build never changes, so the C
// conversions are locale-free here. Force-included in the browser build.
#ifdef __cplusplus
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace std {

inline to_chars_result to_chars(char* first, char* last, float value, chars_format, int precision) {
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%.*g", precision, double(value));
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = buf[i];
    return {first + n, errc()};
}

// Only what from_chars takes: an optional '-', digits with at most one '.',
// an optional exponent, or inf / nan; no blanks, no '+', no hex.
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    auto word = [&](const char* w) {
        const char* q = p;
        for (; *w; ++w, ++q)
            if (q >= last || std::tolower(static_cast<unsigned char>(*q)) != *w) return false;
        p = q;
        return true;
    };
    if (!word("inf") && !word("nan")) {
        const char* digits = p;
        while (p < last && std::isdigit(static_cast<unsigned char>(*p))) ++p;
        if (p < last && *p == '.') ++p;
        while (p < last && std::isdigit(static_cast<unsigned char>(*p))) ++p;
        if (p == digits || (p == digits + 1 && *digits == '.')) return {first, errc::invalid_argument};
        if (p < last && (*p == 'e' || *p == 'E')) {
            const char* e = p + 1;
            if (e < last && (*e == '+' || *e == '-')) ++e;
            if (e < last && std::isdigit(static_cast<unsigned char>(*e))) {
                while (e < last && std::isdigit(static_cast<unsigned char>(*e))) ++e;
                p = e;
            }
        }
    }
    std::string text(first, p);
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return {first, errc::invalid_argument};
    value = v;
    return {p, errc()};
}

}  // namespace std
#endif
