#include "engine/scene/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/render/TextureCache.h"

namespace eng {

Ptr<Sprite> Sprite::create(const std::string& file) {
    Ptr<Sprite> s = make<Sprite>();
    s->setPicture(file);
    return s;
}

Ptr<Sprite> Sprite::createWithTexture(Ptr<Texture> texture) {
    Ptr<Sprite> s = make<Sprite>();
    s->setTexture(std::move(texture));
    return s;
}

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

void Sprite::setTexture(Ptr<Texture> texture) {
    texture_ = std::move(texture);
    setContentSize(texture_ ? texture_->contentSize() : Size());
}

void Sprite::setPicture(const std::string& file) { setTexture(TextureCache::get().addImage(file)); }

const std::string& Sprite::picture() const {
    static const std::string none;
    return texture_ ? texture_->file() : none;
}

void Sprite::draw(Renderer& r, const Affine& nodeToWorld) {
    uint8_t op = opacity();
    if (!texture_ || op == 0) return;
    Size s = contentSize();
    Color3B c = color();
    auto scale = [op](uint8_t v) { return uint8_t((unsigned(v) * op + 127) / 255); };
    uint8_t cr = scale(c.r), cg = scale(c.g), cb = scale(c.b);
    // Image row 0 (the top) sits at v = 0.
    float vTop = flipY_ ? 1.0f : 0.0f, vBottom = 1.0f - vTop;
    const Vec2 corners[4] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
    const float us[4] = {0, 1, 0, 1};
    const float vs[4] = {vBottom, vBottom, vTop, vTop};
    Quad q;
    for (int i = 0; i < 4; ++i) {
        Vec2 p = nodeToWorld.apply(corners[i]);
        q.v[i] = Vertex{p.x, p.y, us[i], vs[i], cr, cg, cb, op};
    }
    r.drawQuad(texture_.get(), q, blend_);
}

void Sprite::dumpFields(nlohmann::ordered_json& out) const { out["picture"] = picture(); }

}  // namespace eng
