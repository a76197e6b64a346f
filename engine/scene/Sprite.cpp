/*
 * Shows a texture as one quad, whose corners are stored already transformed to world space. draw()
 * compares the current transform, size, tint, opacity and flip with those the quad was made from
 * and rebuilds it only on a difference. setTexture() drops the quad itself, because the texture is
 * not part of that comparison.
 */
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
    // Two textures of equal size would compare the same in draw(), and the old texture coordinates
    // would stay in use.
    quadKept_ = false;
    setContentSize(texture_ ? texture_->contentSize() : Size());
}

void Sprite::setPicture(const std::string& file) { setTexture(TextureCache::get().addImage(file)); }

const std::string& Sprite::picture() const {
    // The result is a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return texture_ ? texture_->file() : none;
}

// Compares floats exactly, so the slightest move rebuilds the quad. A new input to the quad must
// be added here too, or draw() keeps showing the old one.
bool Sprite::QuadSource::operator==(const QuadSource& o) const {
    return world.a == o.world.a && world.b == o.world.b && world.c == o.world.c && world.d == o.world.d &&
           world.tx == o.world.tx && world.ty == o.world.ty && size == o.size &&
           color == o.color && opacity == o.opacity && flipY == o.flipY;
}

void Sprite::draw(Renderer& r, const Affine& nodeToWorld) {
    const uint8_t op = opacity();
    if (!texture_ || op == 0) return;
    const QuadSource source{nodeToWorld, contentSize(), color(), op, flipY_};
    if (!quadKept_ || !(source == quadSource_)) {
        // Multiplies the tint by the opacity, as premultiplied blending expects; adding 127 rounds
        // to nearest. Tint 200 at opacity 128 gives 25727 / 255, which is 100.
        auto scale = [op](uint8_t v) { return uint8_t((unsigned(v) * op + 127) / 255); };
        const uint8_t cr = scale(source.color.r), cg = scale(source.color.g), cb = scale(source.color.b);
        // The drawn part of the picture, stretched as the whole picture is
        // stretched over the content size. Image row 0 (the top) is at v0.
        const TexturePart& part = texture_->part();
        const Rect share = texture_->drawnShare();
        // A share from 0.25 to 0.75 of a sprite 100 wide puts the edges at 25 and 75.
        const float x0 = share.minX() * source.size.width, x1 = share.maxX() * source.size.width;
        const float y0 = share.minY() * source.size.height, y1 = share.maxY() * source.size.height;
        const float vTop = flipY_ ? part.v1 : part.v0, vBottom = flipY_ ? part.v0 : part.v1;
        // Bottom left, bottom right, top left, top right; us and vs below must keep this order.
        const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
        const float us[4] = {part.u0, part.u1, part.u0, part.u1};
        const float vs[4] = {vBottom, vBottom, vTop, vTop};
        for (int i = 0; i < 4; ++i) {
            Vec2 p = nodeToWorld.apply(corners[i]);
            quad_.v[i] = Vertex{p.x, p.y, us[i], vs[i], cr, cg, cb, op};
        }
        quadSource_ = source;
        quadKept_ = true;
    }
    // A picture with no see-through pixel, shown whole, hides what is behind it.
    const Blend blend = blend_ == Blend::Premultiplied && op == 255 && texture_->isOpaque() ? Blend::Opaque : blend_;
    // The blend is chosen at each draw and is not part of the kept quad, so setBlend() needs no
    // rebuild.
    r.drawQuad(texture_.get(), quad_, blend);
}

void Sprite::dumpFields(nlohmann::ordered_json& out) const { out["picture"] = picture(); }

}  // namespace eng
