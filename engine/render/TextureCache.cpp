#include "engine/render/TextureCache.h"

#include <cstdio>
#include <fstream>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/base/Log.h"

namespace eng {

TextureCache& TextureCache::get() {
    static TextureCache cache = [] {
#ifdef __GLIBC__
        // Decoded pictures and the GL's copies of them are megabytes each and
        // short-lived: kept in the heap when freed, the next scene's reuse
        // them, where fresh pages from the kernel would each be zeroed first.
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
        DecodeAhead::get().setDecoder(&Texture::decodeFile);
        return TextureCache();
    }();
    return cache;
}

void TextureCache::setAssetRoot(const std::string& dir) {
    root_ = dir;
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
    readAtlasIndex();
}

std::string TextureCache::fullPath(const std::string& file) const {
    if (root_.empty() || (!file.empty() && file[0] == '/')) return file;
    return root_ + "/" + file;
}

void TextureCache::readAtlasIndex() {
    packed_.clear();
    std::ifstream in(fullPath(kAtlasIndex));
    if (!in) return;  // nothing packed: every picture has its own file
    std::string line, page;
    int number = 0, bad = 0, firstBad = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        if (line.compare(0, 5, "page ") == 0) {
            page = line.substr(5);
            continue;
        }
        Packed p{page, {}};
        PackedPicture& w = p.where;
        int opaque = 0, nameAt = 0;
        const bool ok = !page.empty() &&
                        std::sscanf(line.c_str(), "%d %d %d %d %d %d %d %d %d %n", &w.x, &w.y, &w.width, &w.height,
                                    &w.left, &w.top, &w.fullWidth, &w.fullHeight, &opaque, &nameAt) == 9 &&
                        nameAt > 0 && size_t(nameAt) < line.size() && w.width > 0 && w.height > 0 &&
                        w.left >= 0 && w.top >= 0 && w.left + w.width <= w.fullWidth &&
                        w.top + w.height <= w.fullHeight;
        if (!ok) {
            if (bad++ == 0) firstBad = number;
            continue;
        }
        w.opaque = opaque != 0;
        packed_[line.substr(size_t(nameAt))] = p;
    }
    if (bad)
        log("atlas index \"%s\": %d unreadable line(s), the first is line %d; those pictures load from their own files",
            kAtlasIndex, bad, firstBad);
}

Ptr<Texture> TextureCache::page(const std::string& name) {
    auto it = pages_.find(name);
    if (it != pages_.end()) return it->second;
    std::string error;
    Ptr<Texture> t = Texture::fromFile(fullPath(name), name, error);
    if (!t) log("cannot load atlas page \"%s\": %s; its pictures load from their own files", name.c_str(), error.c_str());
    pages_.emplace(name, t);
    return t;
}

Ptr<Texture> TextureCache::addImage(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;

    Ptr<Texture> texture;
    std::string error;
    if (file.empty()) {
        error = "no file name given";
    } else if (auto packed = packed_.find(file); packed != packed_.end()) {
        if (Ptr<Texture> p = page(packed->second.page)) {
            const PackedPicture& w = packed->second.where;
            if (w.x >= 0 && w.y >= 0 && w.x + w.width <= p->pixelsWide() && w.y + w.height <= p->pixelsHigh())
                texture = Texture::region(p, file, w);
            else
                log("atlas index: \"%s\" lies outside its page \"%s\"; loading its own file", file.c_str(),
                    packed->second.page.c_str());
        }
    }
    if (!texture && !file.empty()) texture = Texture::fromFile(fullPath(file), file, error);
    if (!texture) {
        // Cached under the same name so the line is logged once, not every frame.
        log("cannot load picture \"%s\": %s; showing a placeholder", file.c_str(), error.c_str());
        texture = Texture::placeholder(file);
    }
    textures_.emplace(file, texture);
    return texture;
}

void TextureCache::prefetch(const std::vector<std::string>& files) {
    wanted_ = files;
    decodeWanted();
}

void TextureCache::decodeWanted() {
    std::vector<std::string> paths;
    for (const std::string& file : wanted_) {
        if (file.empty() || textures_.count(file)) continue;
        auto packed = packed_.find(file);
        if (packed == packed_.end()) {
            paths.push_back(fullPath(file));
        } else if (!pages_.count(packed->second.page)) {
            paths.push_back(fullPath(packed->second.page));
        }
    }
    DecodeAhead::get().want(paths);
}

Ptr<Texture> TextureCache::addPixels(const std::string& key, const Image& image) {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    Ptr<Texture> texture = Texture::fromImage(image, key);
    textures_.emplace(key, texture);
    return texture;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->refCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
    // A page that failed stays marked, so it is not read and logged again.
    for (auto it = pages_.begin(); it != pages_.end();) {
        if (it->second && it->second->refCount() == 1)
            it = pages_.erase(it);
        else
            ++it;
    }
    // Pictures wanted next that were still loaded, for the scene that just went.
    if (!wanted_.empty()) decodeWanted();
}

size_t TextureCache::count() const {
    size_t n = textures_.size();
    for (auto& page : pages_) n += page.second ? 1 : 0;
    return n;
}

void TextureCache::removeAll() {
    textures_.clear();
    pages_.clear();
}

}  // namespace eng
