#pragma once
// Loads each picture file once. A file that is missing or cannot be decoded
// logs one line naming it and yields the placeholder texture.
#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace eng {

class TextureCache {
public:
    static TextureCache& get();

    void setAssetRoot(const std::string& dir);
    const std::string& assetRoot() const { return root_; }
    std::string fullPath(const std::string& file) const;

    Ptr<Texture> addImage(const std::string& file);
    // Pixels made in code, cached under `key` as a picture file would be
    // (and rebuilt with them after a context loss). The first image given
    // for a key stays.
    Ptr<Texture> addPixels(const std::string& key, const Image& image);
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAll();
    void rebuildAll();  // after a context loss
    size_t count() const { return textures_.size(); }

private:
    std::string root_;
    std::unordered_map<std::string, Ptr<Texture>> textures_;
};

}  // namespace eng
