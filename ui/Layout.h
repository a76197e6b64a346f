#pragma once
// A scene's pictures are a table of rows, built by one loop. Each row names
// its node (the name the state dump shows), its picture, design position, z
// and start state, and the scene member that keeps the built sprite.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "ui/ScreenFit.h"

namespace ui {

// How a row's sprite starts out, beyond its place: by default shown, opaque,
// untinted, at the axis scales sx and sy.
struct Look {
    float meanScale = 0;  // k > 0: a uniform k x the mean scale instead
    float heightScale = 0;  // k > 0: a uniform k x sy instead
    float scaleX = 0, scaleY = 0;  // > 0: these axis scales (times sx, sy) instead
    bool hidden = false;
    int opacity = 255;
    bool tinted = false;
    eng::Color3B tint;
    float rotation = 0;  // degrees, clockwise

    constexpr Look mean(float k) const { Look l = *this; l.meanScale = k; return l; }
    constexpr Look ofHeight(float k) const { Look l = *this; l.heightScale = k; return l; }
    constexpr Look scale(float kx, float ky) const { Look l = *this; l.scaleX = kx; l.scaleY = ky; return l; }
    constexpr Look hide() const { Look l = *this; l.hidden = true; return l; }
    constexpr Look alpha(int o) const { Look l = *this; l.opacity = o; return l; }
    constexpr Look tintedWith(eng::Color3B c) const { Look l = *this; l.tinted = true; l.tint = c; return l; }
    constexpr Look turned(float degrees) const { Look l = *this; l.rotation = degrees; return l; }

    // Gives a sprite this look (scale, visibility, opacity, tint, turn).
    void applyTo(eng::Node* node, const ScreenFit& fit) const;
};
inline constexpr Look kShown{};
inline constexpr Look kHidden = Look{}.hide();
inline constexpr eng::Color3B kBlack{0, 0, 0};

// Where a scene keeps a built sprite: one member, or one more in a list.
template <class Owner>
struct Keep {
    Keep() = default;
    Keep(eng::Sprite* Owner::*one) : one(one) {}
    Keep(std::vector<eng::Sprite*> Owner::*many) : many(many) {}
    eng::Sprite* Owner::*one = nullptr;
    std::vector<eng::Sprite*> Owner::*many = nullptr;
};

template <class Owner>
struct Row {
    const char* name;     // the node's name in the state dump
    const char* picture;  // file name
    float x, y;           // design position of its centre
    int z;
    Keep<Owner> keep = {};  // the member that keeps it (none: the scene never touches it again)
    Look look = {};
};

// One sprite, placed by the layout rule, given its look and added to `parent`.
eng::Sprite* addSprite(eng::Node* parent, const char* name, const char* picture, eng::Vec2 design, int z,
                       const Look& look, const ScreenFit& fit);

// Builds `row` into `parent`, kept in its member of `owner`.
template <class Owner>
void addRow(Owner* owner, eng::Node* parent, const Row<Owner>& row, const ScreenFit& fit) {
    eng::Sprite* s = addSprite(parent, row.name, row.picture, {row.x, row.y}, row.z, row.look, fit);
    if (row.keep.one) owner->*row.keep.one = s;
    if (row.keep.many) (owner->*row.keep.many).push_back(s);
}

// Builds `rows` in order.
template <class Owner, size_t N>
void addRows(Owner* owner, eng::Node* parent, const Row<Owner> (&rows)[N], const ScreenFit& fit) {
    for (const Row<Owner>& row : rows) addRow(owner, parent, row, fit);
}

// An image button alone in its own menu, the menu at the button's centre;
// the button is named `name` and its menu `name` + "Menu".
struct Button {
    eng::MenuItemImage* item = nullptr;
    eng::Menu* menu = nullptr;
};
Button addButton(eng::Node* parent, const std::string& name, const std::string& picture, float x, float y, int z,
                 const ScreenFit& fit, std::function<void()> action);

}  // namespace ui
