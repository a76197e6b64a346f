#pragma once
// The layout rule every scene follows: positions in the 768 x 1024 design
// space land at (W / 768 x X, H / 1024 x Y), and every picture gets the axis
// scales sx, sy. A scene's pictures are a table of rows built by one loop.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

namespace ui {

struct ScreenFit {
    float W = 768, H = 1024, sx = 1, sy = 1;

    // Reads the director's window size, as each scene does once when it is built.
    static ScreenFit read();
    eng::Vec2 at(float x, float y) const { return {W / 768 * x, H * 0.0009765625f * y}; }
    eng::Vec2 centre() const { return {W * 0.5f, H * 0.5f}; }
    float mean() const { return (sx + sy) / 2; }
};

// One picture of a scene's layout table.
struct SpriteRow {
    const char* name;     // the node's name in the state dump
    const char* picture;  // file name
    float x, y;           // design position of its centre
    int z = 0;
    float meanScale = 0;  // k: scale k x mean scale instead of the axis scales
    bool hidden = false;
};

// Creates the rows' sprites in order, placed and scaled by the rule, adds them
// to `parent` and returns them in the same order.
std::vector<eng::Sprite*> addSprites(eng::Node* parent, const std::vector<SpriteRow>& rows, const ScreenFit& fit);

// An image button alone in its own menu, the menu at the button's centre.
struct Button {
    eng::MenuItemImage* item = nullptr;
    eng::Menu* menu = nullptr;
};
Button addButton(eng::Node* parent, const std::string& name, const std::string& picture, float x, float y, int z,
                 const ScreenFit& fit, std::function<void()> action);

// A scene holding one freshly built layer; a layer whose initialiser fails is
// dropped and the scene stays empty.
template <class L>
eng::Ptr<eng::Scene> sceneWith() {
    auto scene = eng::Scene::create();
    auto layer = eng::make<L>();
    if (layer->init()) scene->addChild(layer);
    return scene;
}

}  // namespace ui
