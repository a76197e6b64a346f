// Packs a group of rendered pictures into atlas pages, each picture trimmed
// to its visible pixels, and writes the index the engine reads.
//
//   corvella_atlas GROUP ASSET_DIR INDEX_OUT MAX_SIDE PICTURE...
//
// PICTURE names a PNG in ASSET_DIR. The pages go to ASSET_DIR as
// "atlas-GROUP-N.png"; INDEX_OUT gets "page NAME" for each page and, after
// it, one line per picture: X Y W H LEFT TOP FULLW FULLH OPAQUE NAME, where
// X Y W H is the trimmed picture in the page, LEFT TOP where that rectangle
// sat in the whole picture of FULLW x FULLH, and OPAQUE 1 when none of its
// pixels lets anything show through.
//
// Trimming keeps one transparent pixel around the visible ones, where the
// picture has it, and every picture has a one-pixel border of its own in the
// page: transparent, or a copy of its edge where the picture's edge is not
// trimmed (as the GL's clamping repeats the edge of a whole texture). So
// filtering at any scale reads exactly what it read in the whole picture.
// Pictures with the same pixels share one place.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Image.h"

namespace fs = std::filesystem;

namespace {

struct Picture {
    std::string name;
    int fullWidth = 0, fullHeight = 0;
    int left = 0, top = 0, width = 0, height = 0;  // the trimmed rectangle
    bool opaque = false;
    eng::Image pixels;          // just the trimmed rectangle
    int page = -1, x = 0, y = 0;  // where it went
    int sameAs = -1;            // an earlier picture with the same pixels
};

struct Box {
    int x, y, w, h;
};

// The classic maximal-rectangles packer: free space is kept as the list of
// largest empty rectangles, and each box goes where it leaves the shortest
// leftover side.
class MaxRects {
public:
    MaxRects(int w, int h) : free_{{0, 0, w, h}} {}

    bool insert(int w, int h, int& x, int& y) {
        int best = -1, bestShort = 1 << 30, bestLong = 1 << 30;
        for (size_t i = 0; i < free_.size(); ++i) {
            const Box& f = free_[i];
            if (w > f.w || h > f.h) continue;
            int a = f.w - w, b = f.h - h;
            int s = std::min(a, b), l = std::max(a, b);
            if (s < bestShort || (s == bestShort && l < bestLong)) {
                best = int(i);
                bestShort = s;
                bestLong = l;
            }
        }
        if (best < 0) return false;
        x = free_[size_t(best)].x;
        y = free_[size_t(best)].y;
        place({x, y, w, h});
        return true;
    }

private:
    void place(const Box& used) {
        std::vector<Box> next;
        for (const Box& f : free_) {
            if (used.x >= f.x + f.w || used.x + used.w <= f.x || used.y >= f.y + f.h || used.y + used.h <= f.y) {
                next.push_back(f);
                continue;
            }
            if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
            if (used.x + used.w < f.x + f.w) next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
            if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
            if (used.y + used.h < f.y + f.h) next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
        }
        // Drop every rectangle that another one contains.
        std::vector<Box> kept;
        for (size_t i = 0; i < next.size(); ++i) {
            bool inside = false;
            for (size_t j = 0; j < next.size() && !inside; ++j) {
                if (i == j) continue;
                const Box &a = next[i], &b = next[j];
                bool contained = a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
                inside = contained && (a.x != b.x || a.y != b.y || a.w != b.w || a.h != b.h || j < i);
            }
            if (!inside) kept.push_back(next[i]);
        }
        free_ = std::move(kept);
    }

    std::vector<Box> free_;
};

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "corvella_atlas: %s\n", message.c_str());
    std::exit(1);
}

const uint8_t* at(const eng::Image& img, int x, int y) { return &img.rgba[(size_t(y) * img.width + x) * 4]; }

Picture trimmed(const std::string& name, const eng::Image& img) {
    Picture p;
    p.name = name;
    p.fullWidth = img.width;
    p.fullHeight = img.height;
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (at(img, x, y)[3]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) x0 = y0 = x1 = y1 = 0;  // nothing visible: keep one clear pixel
    else {
        x0 = std::max(0, x0 - 1);
        y0 = std::max(0, y0 - 1);
        x1 = std::min(img.width - 1, x1 + 1);
        y1 = std::min(img.height - 1, y1 + 1);
    }
    p.left = x0;
    p.top = y0;
    p.width = x1 - x0 + 1;
    p.height = y1 - y0 + 1;
    p.pixels.width = p.width;
    p.pixels.height = p.height;
    p.pixels.rgba.resize(size_t(p.width) * p.height * 4);
    p.opaque = true;
    for (int y = 0; y < p.height; ++y) {
        std::copy_n(at(img, x0, y0 + y), size_t(p.width) * 4, &p.pixels.rgba[size_t(y) * p.width * 4]);
        for (int x = 0; x < p.width && p.opaque; ++x) p.opaque = at(p.pixels, x, y)[3] == 255;
    }
    return p;
}

// The smallest page (in steps of kStep a side, up to maxSide) that takes all
// of `boxes`, or the largest page filled as far as it goes. Sets where each
// box went (page -1 for those that must wait for the next page).
constexpr int kStep = 32;

struct Page {
    int width = 0, height = 0;
};

bool packAll(const std::vector<Picture*>& order, int w, int h, bool partial) {
    MaxRects bin(w, h);
    bool all = true;
    for (Picture* p : order) {
        int x, y;
        if (bin.insert(p->width + 2, p->height + 2, x, y)) {
            p->x = x + 1;
            p->y = y + 1;
            p->page = 0;
        } else {
            p->page = -1;
            all = false;
            if (!partial) return false;
        }
    }
    return all;
}

Page packPage(std::vector<Picture*>& waiting, int maxSide) {
    long area = 0;
    int widest = 0, tallest = 0;
    for (Picture* p : waiting) {
        area += long(p->width + 2) * (p->height + 2);
        widest = std::max(widest, p->width + 2);
        tallest = std::max(tallest, p->height + 2);
    }
    if (widest > maxSide || tallest > maxSide) fail("a picture is larger than a page of " + std::to_string(maxSide));
    // Tallest first packs tightly.
    std::stable_sort(waiting.begin(), waiting.end(), [](Picture* a, Picture* b) {
        return std::max(a->width, a->height) > std::max(b->width, b->height);
    });
    std::vector<Page> sizes;
    for (int w = kStep; w <= maxSide; w += kStep)
        for (int h = kStep; h <= maxSide; h += kStep)
            if (long(w) * h >= area && w >= widest && h >= tallest) sizes.push_back({w, h});
    std::stable_sort(sizes.begin(), sizes.end(), [](const Page& a, const Page& b) {
        long aa = long(a.width) * a.height, bb = long(b.width) * b.height;
        return aa != bb ? aa < bb : std::abs(a.width - a.height) < std::abs(b.width - b.height);
    });
    for (const Page& s : sizes)
        if (packAll(waiting, s.width, s.height, false)) return s;
    packAll(waiting, maxSide, maxSide, true);
    return {maxSide, maxSide};
}

void copyInto(eng::Image& page, const Picture& p) {
    for (int y = 0; y < p.height; ++y)
        std::copy_n(at(p.pixels, 0, y), size_t(p.width) * 4, &page.rgba[(size_t(p.y + y) * page.width + p.x) * 4]);
    // Where the picture's own edge was kept, its edge pixels go on outward.
    auto put = [&](int x, int y, int fromX, int fromY) {
        std::copy_n(at(p.pixels, fromX, fromY), 4, &page.rgba[(size_t(p.y + y) * page.width + p.x + x) * 4]);
    };
    const bool left = p.left == 0, right = p.left + p.width == p.fullWidth;
    const bool top = p.top == 0, bottom = p.top + p.height == p.fullHeight;
    for (int y = 0; y < p.height; ++y) {
        if (left) put(-1, y, 0, y);
        if (right) put(p.width, y, p.width - 1, y);
    }
    for (int x = 0; x < p.width; ++x) {
        if (top) put(x, -1, x, 0);
        if (bottom) put(x, p.height, x, p.height - 1);
    }
    if (left && top) put(-1, -1, 0, 0);
    if (right && top) put(p.width, -1, p.width - 1, 0);
    if (left && bottom) put(-1, p.height, 0, p.height - 1);
    if (right && bottom) put(p.width, p.height, p.width - 1, p.height - 1);
}

size_t hashOf(const Picture& p) {
    std::string key(reinterpret_cast<const char*>(p.pixels.rgba.data()), p.pixels.rgba.size());
    return std::hash<std::string>()(key) ^ (size_t(p.fullWidth) << 1) ^ (size_t(p.left) << 17);
}

bool samePixels(const Picture& a, const Picture& b) {
    return a.fullWidth == b.fullWidth && a.fullHeight == b.fullHeight && a.left == b.left && a.top == b.top &&
           a.width == b.width && a.height == b.height && a.pixels.rgba == b.pixels.rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) fail("usage: corvella_atlas GROUP ASSET_DIR INDEX_OUT MAX_SIDE PICTURE...");
    const std::string group = argv[1];
    const fs::path dir = argv[2];
    const fs::path indexOut = argv[3];
    const int maxSide = std::atoi(argv[4]);
    if (maxSide < kStep) fail("MAX_SIDE must be at least " + std::to_string(kStep));

    std::vector<Picture> pictures;
    std::unordered_multimap<size_t, size_t> byHash;
    for (int i = 5; i < argc; ++i) {
        eng::Image img;
        std::string error;
        if (!img.load((dir / argv[i]).string(), error)) fail(std::string(argv[i]) + ": " + error);
        pictures.push_back(trimmed(argv[i], img));
        Picture& p = pictures.back();
        size_t h = hashOf(p);
        auto range = byHash.equal_range(h);
        for (auto it = range.first; it != range.second && p.sameAs < 0; ++it)
            if (samePixels(pictures[it->second], p)) p.sameAs = int(it->second);
        if (p.sameAs < 0) byHash.emplace(h, pictures.size() - 1);
    }

    std::vector<Picture*> waiting;
    for (Picture& p : pictures)
        if (p.sameAs < 0) waiting.push_back(&p);
    std::vector<std::string> pageNames;
    std::string index = "# Pictures of \"" + group + "\" packed into atlas pages, by the asset build.\n";
    while (!waiting.empty()) {
        Page size = packPage(waiting, maxSide);
        const int number = int(pageNames.size());
        std::string name = "atlas-" + group + "-" + std::to_string(number) + ".png";
        eng::Image page;
        page.width = size.width;
        page.height = size.height;
        page.rgba.assign(size_t(size.width) * size.height * 4, 0);
        std::vector<Picture*> later;
        for (Picture* p : waiting) {
            if (p->page < 0) {
                later.push_back(p);
                continue;
            }
            p->page = number;
            copyInto(page, *p);
        }
        if (later.size() == waiting.size()) fail("nothing fits on a page");
        std::string error;
        if (!page.savePng((dir / name).string(), error)) fail(name + ": " + error);
        pageNames.push_back(name);
        waiting = std::move(later);
    }
    for (size_t n = 0; n < pageNames.size(); ++n) {
        index += "page " + pageNames[n] + "\n";
        for (const Picture& p : pictures) {
            const Picture& where = p.sameAs < 0 ? p : pictures[size_t(p.sameAs)];
            if (where.page != int(n)) continue;
            char line[128];
            std::snprintf(line, sizeof line, "%d %d %d %d %d %d %d %d %d ", where.x, where.y, p.width, p.height,
                          p.left, p.top, p.fullWidth, p.fullHeight, p.opaque ? 1 : 0);
            index += line + p.name + "\n";
        }
    }
    // Pages left from an earlier, larger packing of the group.
    for (int n = int(pageNames.size());; ++n) {
        fs::path stale = dir / ("atlas-" + group + "-" + std::to_string(n) + ".png");
        if (!fs::exists(stale)) break;
        fs::remove(stale);
    }
    const fs::path tmp = indexOut.string() + ".part";
    std::ofstream(tmp, std::ios::binary) << index;
    fs::rename(tmp, indexOut);
    return 0;
}
