#pragma once
// A canvas that pictures some nodes (its layers) as they were when it was
// last taken. Drawing them into the canvas costs their fill once more, so it
// is put off past the first frame after a retake (usually a scene's entry):
// in that frame the canvas would only show what the layers show, and they
// are drawn in its place instead. The canvas is drawn at the next frame, or
// earlier when the caller says a layer is about to change (hold()), or when
// drawing the layers in its place would not give the same pixels (the canvas
// does not map one to one onto the pixels of the target). From then on it
// costs one canvas of fill a frame rather than all of its layers'.
//
// The same pixels: where the first layer covers the canvas with opaque
// pixels (a background), drawing the layers straight over the target blends
// exactly what drawing them into the canvas and the canvas over the target
// does, provided the canvas is not scaled, turned or placed between pixels.
#include <vector>

#include "engine/scene/RenderTexture.h"

namespace eng {

class Snapshot : public RenderTexture {
public:
    // Width and height in scene points, like a canvas.
    static Ptr<Snapshot> create(int width, int height);
    using RenderTexture::RenderTexture;

    // The nodes pictured, in drawing order. Each is drawn as it lies in the
    // snapshot's parent, onto the canvas at the parent's origin; the caller
    // keeps them alive as long as the snapshot.
    void setLayers(std::vector<Node*> layers) { layers_ = std::move(layers); }
    // The picture is the layers as they are now. Nothing is drawn yet.
    void retake() { held_ = stoodIn_ = false; }
    // A layer is about to change: the picture is drawn now from the layers
    // as they still are, unless it already was since the last retake().
    void hold();
    // The canvas holds the picture (rather than the layers standing in for it).
    bool held() const { return held_; }

    void visit(Renderer& r, const Affine& parentToWorld) override;
    void dumpFields(nlohmann::ordered_json& out) const override;

private:
    // Whether the canvas, placed by `world`, covers the target's pixels one
    // to one.
    static bool pixelForPixel(const Renderer& r, const Affine& world);

    std::vector<Node*> layers_;
    bool held_ = false;
    bool stoodIn_ = false;  // the layers were drawn in its place since the last retake
};

}  // namespace eng
