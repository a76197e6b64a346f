/*
 * Renders the text of a message box or a notice to images, composes them on a rounded panel in
 * memory and hands the result to the Director as its overlay sprite. show() and notice() differ in
 * layout and height on the screen, and both end in present(), which notes the start time in
 * shownAt_. tick() then fades the overlay by its age and takes it away, so it needs the same clock
 * as they do.
 */
#include "engine/platform/desktop/MessageOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextImage.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace eng::desktop {

namespace {

constexpr int kPad = 28, kRadius = 22, kLineGap = 10;
constexpr int kNoticePad = 10, kNoticeRadius = 12;

// Source-over of a straight-alpha picture onto another at (x, y).
void blend(Image& dst, const Image& src, int x0, int y0) {
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            int dx = x0 + x, dy = y0 + y;
            if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
            const uint8_t* s = &src.rgba[(size_t(y) * size_t(src.width) + size_t(x)) * 4];
            uint8_t* d = &dst.rgba[(size_t(dy) * size_t(dst.width) + size_t(dx)) * 4];
            // Straight alpha needs the weighted sum divided by the resulting alpha. Source 255 at
            // alpha 128 over 18 at alpha 225 gives 144 at alpha 240; two clear pixels would divide
            // by zero, hence the test below.
            float a = s[3] / 255.0f, da = d[3] / 255.0f, oa = a + da * (1 - a);
            for (int c = 0; c < 3; ++c)
                d[c] = uint8_t(oa > 0 ? (s[c] * a + d[c] * da * (1 - a)) / oa : 0);
            d[3] = uint8_t(oa * 255);
        }
    }
}

// w and h must be at least twice the radius, since std::clamp needs its low bound not above its
// high one.
Image panel(int w, int h, int radius = kRadius) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * size_t(h) * 4, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Distance outside the rounded rectangle, for a soft edge and a light rim.
            float cx = std::clamp(float(x) + 0.5f, float(radius), float(w - radius));
            float cy = std::clamp(float(y) + 0.5f, float(radius), float(h - radius));
            // Negative inside. Halfway down the left edge with radius 22, x = 0 gives 21.5 - 22 =
            // -0.5, opaque rim, and x = 3 gives -3.5, the first fill pixel.
            float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) - float(radius);
            float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
            bool rim = d > -3.5f;
            uint8_t* p = &img.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = rim ? 150 : 18;
            p[1] = rim ? 220 : 52;
            p[2] = rim ? 235 : 86;
            p[3] = uint8_t(alpha * (rim ? 255 : 225));
        }
    }
    return img;
}

}  // namespace

void MessageOverlay::show(const MessageBox& box, double now) {
    std::vector<std::string> lines{box.title};
    if (box.message != box.title) lines.push_back(box.message);
    std::vector<Image> texts;
    int w = 0, h = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        Image t;
        std::string error;
        // A line that cannot be rendered is skipped; with none left, the minimum sizes below still
        // give an empty panel.
        if (!renderText(lines[i], i == 0 ? 34 : 28, Color3B{255, 255, 255}, t, error)) {
            warn("message box \"%s\" shown without text: %s", box.title.c_str(), error.c_str());
            continue;
        }
        w = std::max(w, t.width);
        // The gap counts only between lines: heights 40 and 34 make 84, and a panel 140 high.
        h += t.height + (texts.empty() ? 0 : kLineGap);
        texts.push_back(std::move(t));
    }
    Image img = panel(std::max(w, 120) + 2 * kPad, std::max(h, 30) + 2 * kPad);
    int y = kPad;
    for (auto& t : texts) {
        blend(img, t, (img.width - t.width) / 2, y);
        y += t.height + kLineGap;
    }
    present(std::move(img), "messageBox", 0.82f, now);
}

void MessageOverlay::notice(const std::string& text, double now) {
    Image t;
    std::string error;
    if (!renderText(text, 20, Color3B{255, 255, 255}, t, error)) return;
    Image img = panel(t.width + 2 * kNoticePad, t.height + 2 * kNoticePad, kNoticeRadius);
    blend(img, t, kNoticePad, kNoticePad);
    present(std::move(img), "notice", 0.04f, now);
}

void MessageOverlay::present(Image img, const char* name, float heightShare, double now) {
    // Read before img is moved away below.
    const float width = float(img.width);
    auto sprite = Sprite::createWithTexture(Texture::fromImage(std::move(img), name));
    sprite->setName(name);
    Size win = Director::get().winSize();
    sprite->setPosition(win.width / 2, win.height * heightShare);
    // Never wider than the screen.
    sprite->setScale(std::min(1.0f, win.width * 0.92f / width));
    Director::get().setOverlay(sprite);
    shownAt_ = now;
}

void MessageOverlay::tick(double now) {
    Node* overlay = Director::get().overlay();
    // A negative shownAt_ means the overlay is not one of ours to fade or remove.
    if (!overlay || shownAt_ < 0) return;
    double age = now - shownAt_;
    if (age >= kShownSeconds + kFadeSeconds) {
        Director::get().setOverlay(nullptr);
        shownAt_ = -1;
    } else if (age > kShownSeconds) {
        // Age stays below 3 s here, so the share is within 0 to 1: at 2.75 s the opacity is 127.
        overlay->setOpacity(uint8_t(255 * (1 - (age - kShownSeconds) / kFadeSeconds)));
    }
}

}  // namespace eng::desktop
