#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"

namespace eng {

TextureCache& TextureCache::get() {
    static TextureCache cache;
    return cache;
}

void TextureCache::setAssetRoot(const std::string& dir) {
    root_ = dir;
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::string TextureCache::fullPath(const std::string& file) const {
    if (root_.empty() || (!file.empty() && file[0] == '/')) return file;
    return root_ + "/" + file;
}

Ptr<Texture> TextureCache::addImage(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;

    Image image;
    std::string error;
    Ptr<Texture> texture;
    if (file.empty()) {
        error = "no file name given";
    } else if (image.load(fullPath(file), error)) {
        texture = Texture::fromImage(std::move(image), file);
    }
    if (!texture) {
        // Cached under the same name so the line is logged once, not every frame.
        log("cannot load picture \"%s\": %s; showing a placeholder", file.c_str(), error.c_str());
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
}

void TextureCache::removeAll() { textures_.clear(); }

void TextureCache::rebuildAll() {
    for (auto& entry : textures_) entry.second->rebuild();
}

}  // namespace eng
