#include "engine/render/TextureCache.h"

#include <charconv>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/store/ReadFile.h"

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

namespace {

// Ten times the largest index the asset build has made.
constexpr size_t kMaxIndexBytes = 4u << 20;

// "A B C ..." as `count` whole numbers, each within int, one space after
// each; `rest` is what follows the last. False for anything else.
bool readNumbers(const std::string& line, int* out, int count, size_t& rest) {
    const char* p = line.data();
    const char* end = p + line.size();
    for (int i = 0; i < count; ++i) {
        auto r = std::from_chars(p, end, out[i]);
        if (r.ec != std::errc() || r.ptr == end || *r.ptr != ' ') return false;
        p = r.ptr + 1;
    }
    rest = size_t(p - line.data());
    return true;
}

// `offset` + `size` within `limit`, counted wide so nothing wraps.
bool spanFits(int offset, int size, long long limit) {
    return offset >= 0 && size > 0 && (long long)offset + size <= limit;
}

// What one entry of the index must hold to be drawn from its page: its
// rectangle inside a page no larger than the largest picture the loader
// takes, and the trimmed part inside the whole picture, itself no larger.
const char* entryFault(const PackedPicture& w) {
    const ImageLimits& most = imageLimits();
    if (!spanFits(w.x, w.width, most.maxSide) || !spanFits(w.y, w.height, most.maxSide))
        return "its place is outside any page the loader takes";
    if (w.fullWidth > most.maxSide || w.fullHeight > most.maxSide ||
        (long long)w.fullWidth * w.fullHeight > most.maxPixels)
        return "its whole size is larger than any picture the loader takes";
    if (!spanFits(w.left, w.width, w.fullWidth) || !spanFits(w.top, w.height, w.fullHeight))
        return "its trimmed part is outside the whole picture";
    return nullptr;
}

}  // namespace

// Read like the settings: a regular file of bounded size. A bad entry drops
// its picture from the index (it loads from its own file), and all of them
// together cost one line.
void TextureCache::readAtlasIndex() {
    packed_.clear();
    const std::string where = fullPath(kAtlasIndex);
    std::string text;
    int err = 0;
    switch (readRegularFile(where, kMaxIndexBytes, text, err)) {
        case ReadResult::Ok: break;
        case ReadResult::Missing: return;  // nothing packed: every picture has its own file
        case ReadResult::Folder:
        case ReadResult::NotAFile:
            warn("atlas index \"%s\" is not a regular file; every picture loads from its own file", where.c_str());
            return;
        case ReadResult::TooLarge:
            warn("atlas index \"%s\" is too large (over %zu bytes); every picture loads from its own file",
                 where.c_str(), kMaxIndexBytes);
            return;
        case ReadResult::Failed:
            warn("cannot read the atlas index \"%s\" (%s); every picture loads from its own file", where.c_str(),
                 std::strerror(err));
            return;
    }
    std::string page;
    int number = 0, bad = 0, firstBad = 0;
    const char* firstWhy = "";
    for (size_t pos = 0; pos < text.size();) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++number;
        if (line.empty() || line[0] == '#') continue;
        if (line.compare(0, 5, "page ") == 0) {
            page = line.substr(5);
            continue;
        }
        Packed p{page, {}};
        PackedPicture& w = p.where;
        int n[9];
        size_t nameAt = 0;
        const char* why = nullptr;
        if (page.empty()) why = "no page before it";
        else if (!readNumbers(line, n, 9, nameAt) || nameAt >= line.size()) why = "not nine whole numbers and a name";
        if (!why) {
            w = {n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8] != 0};
            why = entryFault(w);
        }
        if (why) {
            if (bad++ == 0) firstBad = number, firstWhy = why;
            if (nameAt > 0 && nameAt < line.size()) packed_.erase(line.substr(nameAt));
            continue;
        }
        packed_[line.substr(nameAt)] = p;
    }
    if (bad)
        warn("atlas index \"%s\": %d bad line(s), the first is line %d (%s); those pictures load from their own files",
             kAtlasIndex, bad, firstBad, firstWhy);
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
            if (spanFits(w.x, w.width, p->pixelsWide()) && spanFits(w.y, w.height, p->pixelsHigh()))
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
