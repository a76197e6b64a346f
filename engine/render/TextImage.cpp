/*
 * Draws one line of text with SDL_ttf and copies it out as tightly packed RGBA rows. Alpha stays
 * straight here, so the pixels still need premultiplying before they are drawn as a texture.
 */
#include "engine/render/TextImage.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>

namespace eng {

namespace {
// Debian's fonts-dejavu-core; the first that opens is used.
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// Opened fonts stay in the map, one per size, and are never closed. A failure is not stored, so
// the next call tries again.
TTF_Font* font(int size, std::string& error) {
    static std::map<int, TTF_Font*> fonts;
    if (auto it = fonts.find(size); it != fonts.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = TTF_GetError();
        return nullptr;
    }
    for (const char* file : kFontFiles) {
        if (TTF_Font* f = TTF_OpenFont(file, size)) return fonts[size] = f;
    }
    error = std::string("no font could be opened: ") + TTF_GetError();
    return nullptr;
}
}  // namespace

bool renderText(const std::string& text, int pixelHeight, Color3B color, Image& out, std::string& error) {
    TTF_Font* f = font(pixelHeight, error);
    if (!f) return false;
    // SDL_ttf refuses text of zero width, so an empty string is drawn as one space.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.empty() ? " " : text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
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
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
    // Row by row, because a surface's pitch may exceed width * 4.
    for (int y = 0; y < out.height; ++y)
        SDL_memcpy(&out.rgba[size_t(y) * size_t(out.width) * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                   size_t(out.width) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace eng
