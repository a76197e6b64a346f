#include "engine/scene/Snapshot.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/Renderer.h"

namespace eng {

Ptr<Snapshot> Snapshot::create(int width, int height) { return make<Snapshot>(width, height); }

void Snapshot::hold() {
    if (held_) return;
    held_ = true;
    beginWithClear(0, 0, 0, 0);
    for (Node* layer : layers_) drawNode(layer, Affine::identity());
    end();
}

bool Snapshot::pixelForPixel(const Renderer& r, const Affine& world) {
    const Affine m = r.sceneToPixels() * world;
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    return m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && whole(m.tx) && whole(m.ty);
}

void Snapshot::visit(Renderer& r, const Affine& parentToWorld) {
    if (!held_ && isVisible()) {
        const Affine world = parentToWorld * nodeToParent();
        if (!stoodIn_ && opacity() == 255 && children().empty() && pixelForPixel(r, world)) {
            stoodIn_ = true;
            // Before the next frame's drawing begins: a canvas drawn in the
            // middle of a frame leaves the software GL slower in the frames
            // after it.
            scheduleOnce("hold", [this](float) { hold(); }, 0);
            for (Node* layer : layers_) layer->visit(r, world);
            return;
        }
        hold();
    }
    RenderTexture::visit(r, parentToWorld);
}

void Snapshot::dumpFields(nlohmann::ordered_json& out) const {
    RenderTexture::dumpFields(out);
    out["held"] = held_;
}

}  // namespace eng
