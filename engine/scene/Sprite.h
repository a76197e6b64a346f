#pragma once
// A picture on the stage. The light sprite refers to a texture it shares with
// the cache; swapping the picture keeps position, anchor and scale. Its quad
// is kept from frame to frame and made again only when what it depends on
// (place, picture, tint, opacity) changed.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

class Sprite : public Node {
public:
    // From a picture file through the texture cache (placeholder if unreadable).
    static Ptr<Sprite> create(const std::string& file);
    static Ptr<Sprite> createWithTexture(Ptr<Texture> texture);
    Sprite();
    const char* className() const override { return "Sprite"; }

    void setTexture(Ptr<Texture> texture);  // the whole texture becomes the picture
    void setPicture(const std::string& file);  // through the texture cache
    Texture* texture() const { return texture_.get(); }
    // The file name of the current picture ("" when none).
    const std::string& picture() const;

    void setFlipY(bool f) { flipY_ = f; }
    bool flipY() const { return flipY_; }
    Blend blend() const { return blend_; }
    void setBlend(Blend b) { blend_ = b; }

    void draw(Renderer& r, const Affine& nodeToWorld) override;
    void dumpFields(nlohmann::ordered_json& out) const override;

private:
    // What the kept quad was made from.
    struct QuadSource {
        Affine world;
        Size size;
        Color3B color;
        uint8_t opacity = 0;
        bool flipY = false;
        bool operator==(const QuadSource& o) const;
    };

    Ptr<Texture> texture_;
    bool flipY_ = false;
    Blend blend_ = Blend::Premultiplied;
    bool quadKept_ = false;
    QuadSource quadSource_;
    Quad quad_;
};

}  // namespace eng
