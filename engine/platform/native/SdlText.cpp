// Text drawn with SDL_ttf in one of Debian's fonts; SDL_ttf is loaded with the first text.
#include "engine/render/TextImage.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>

#include "engine/platform/native/SharedLibrary.h"

namespace eng {

namespace {

// SDL_ttf's functions, loaded with the first text.
struct Ttf {
    decltype(&TTF_WasInit) WasInit = nullptr;
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_OpenFont) OpenFont = nullptr;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
};

// The table and the library object are static, so the library is opened and its functions are
// looked up once per process. Later calls return the same pointer, or null with the same reason in
// `error`.
const Ttf* ttf(std::string& error) {
    static Ttf t;
    static SharedLibrary library("libSDL2_ttf-2.0.so.0");
    const bool ok = library.load(
        [](SharedLibrary& l) {
            return l.find("TTF_WasInit", t.WasInit) && l.find("TTF_Init", t.Init) &&
                   l.find("TTF_OpenFont", t.OpenFont) && l.find("TTF_RenderUTF8_Blended", t.RenderUTF8_Blended);
        },
        error);
    return ok ? &t : nullptr;
}

// Debian's fonts-dejavu-core; the first that opens is used.
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// Opened fonts are kept by size and never closed: asking for size 32 twice opens the file once. A
// size that failed is not kept, so the next call tries it again.
TTF_Font* font(const Ttf& t, int size, std::string& error) {
    static std::map<int, TTF_Font*> fonts;
    if (auto it = fonts.find(size); it != fonts.end()) return it->second;
    if (!t.WasInit() && t.Init() != 0) {
        // TTF_GetError is a macro for SDL_GetError, so it needs no pointer in Ttf.
        error = TTF_GetError();
        return nullptr;
    }
    for (const char* file : kFontFiles) {
        if (TTF_Font* f = t.OpenFont(file, size)) return fonts[size] = f;
    }
    error = std::string("no font could be opened: ") + TTF_GetError();
    return nullptr;
}
}  // namespace

bool renderText(const std::string& text, int pixelHeight, Color3B color, Image& out, std::string& error) {
    const Ttf* t = ttf(error);
    if (!t) return false;
    TTF_Font* f = font(*t, pixelHeight, error);
    if (!f) return false;
    // SDL_ttf refuses text of zero width, so an empty string is drawn as one space and still gives
    // an image.
    SDL_Surface* s = t->RenderUTF8_Blended(f, text.empty() ? " " : text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    if (!s) {
        error = TTF_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
    SDL_FreeSurface(s);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    // `out` is touched only from here on, so a failed call leaves it as it was.
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
    // SDL may pad its rows, so pitch can exceed width * 4. Copying row by row packs them: at width
    // 5, row 2 starts at byte 40 of out.rgba.
    for (int y = 0; y < out.height; ++y)
        SDL_memcpy(&out.rgba[size_t(y) * size_t(out.width) * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                   size_t(out.width) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace eng
