#pragma once
// Loads each picture once, by file name. A picture the asset build packed
// into an atlas page comes from that page (read once for all its pictures);
// any other from its own file. A file that is missing or cannot be decoded
// logs one line naming it and yields the placeholder texture.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace eng {

class TextureCache {
public:
    static TextureCache& get();

    // Also reads the folder's atlas index (kAtlasIndex), when it has one.
    void setAssetRoot(const std::string& dir);
    const std::string& assetRoot() const { return root_; }
    std::string fullPath(const std::string& file) const;

    Ptr<Texture> addImage(const std::string& file);
    // Pictures that may be asked for soon: those not loaded yet are decoded
    // ahead, off the frame (a packed picture's whole page), so that
    // addImage() then only uploads them. Each call replaces the last one's
    // list; what that decoded and nobody took is dropped. A picture on the
    // list that is loaded but dropped later (it belonged to the scene that
    // goes) is decoded ahead then.
    void prefetch(const std::vector<std::string>& files);
    // Pixels made in code, cached under `key` as a picture file would be
    // (and rebuilt with them after a context loss). The first image given
    // for a key stays.
    Ptr<Texture> addPixels(const std::string& key, const Image& image);
    // Drops every texture that nothing but the cache holds, and the atlas
    // pages no picture holds any more.
    void removeUnusedTextures();
    void removeAll();
    // Textures the cache holds: pictures and the atlas pages they lie in.
    size_t count() const;
    size_t packedCount() const { return packed_.size(); }

    // Lists the packed pictures: "page NAME" starts a page, and each line
    // after it is "X Y W H LEFT TOP FULLW FULLH OPAQUE NAME" (see PackedPicture).
    static constexpr const char* kAtlasIndex = "atlas.txt";

private:
    struct Packed {
        std::string page;
        PackedPicture where;
    };
    void readAtlasIndex();
    void decodeWanted();
    Ptr<Texture> page(const std::string& name);

    std::string root_;
    std::unordered_map<std::string, Ptr<Texture>> textures_;
    std::unordered_map<std::string, Packed> packed_;
    std::unordered_map<std::string, Ptr<Texture>> pages_;  // null: the page could not be read
    std::vector<std::string> wanted_;                      // the last prefetch() list
};

}  // namespace eng
