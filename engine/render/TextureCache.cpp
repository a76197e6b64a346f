#include "engine/render/TextureCache.h"

#include <cstdio>
#include <fstream>

#include "engine/base/Log.h"

namespace eng {

TextureCache& TextureCache::get() {
    static TextureCache cache;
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
        warn("atlas index \"%s\": %d unreadable line(s), the first is line %d; those pictures load from their own files",
             kAtlasIndex, bad, firstBad);
}

Ptr<Texture> TextureCache::page(const std::string& name) {
    auto it = pages_.find(name);
    if (it != pages_.end()) return it->second;
    std::string error;
    Ptr<Texture> t = Texture::fromFile(fullPath(name), name, error);
    if (!t) warn("cannot load atlas page \"%s\": %s; its pictures load from their own files", name.c_str(), error.c_str());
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
                warn("atlas index: \"%s\" lies outside its page \"%s\"; loading its own file", file.c_str(),
                     packed->second.page.c_str());
        }
    }
    if (!texture && !file.empty()) texture = Texture::fromFile(fullPath(file), file, error);
    if (!texture) {
        // Cached under the same name so the line is logged once, not every frame.
        warn("cannot load picture \"%s\": %s; showing a placeholder", file.c_str(), error.c_str());
        texture = Texture::placeholder(file);
    }
    textures_.emplace(file, texture);
    return texture;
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
