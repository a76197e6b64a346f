#pragma once
// The layout rule every scene follows: positions in the design space land at
// (W / 768 x X, H / 1024 x Y), and every picture gets the axis scales sx, sy.
#include "services/DesignSize.h"
#include "engine/base/Geometry.h"

namespace ui {

struct ScreenFit {
    float W = game::kDesignWidth, H = game::kDesignHeight, sx = 1, sy = 1;

    // Reads the director's window size, as each scene does once when it is built.
    static ScreenFit read();
    eng::Vec2 at(float x, float y) const { return {W / game::kDesignWidth * x, H * (1.0f / game::kDesignHeight) * y}; }
    eng::Vec2 at(eng::Vec2 p) const { return at(p.x, p.y); }
    // A design offset (dx right, dy up) in points.
    eng::Vec2 offset(float dx, float dy) const { return {dx * sx, dy * sy}; }
    eng::Vec2 centre() const { return {W * 0.5f, H * 0.5f}; }
    float mean() const { return (sx + sy) / 2; }
};

}  // namespace ui
