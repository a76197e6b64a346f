/*
 * Builds sprites and single-button menus from design coordinates, fitting position and scale to
 * the window through the ScreenFit passed in. The parent receives each node, and the caller gets
 * plain pointers to it.
 */
#include "ui/Layout.h"

namespace ui {

void Look::applyTo(eng::Node* node, const ScreenFit& fit) const {
    node->setScale(fit.sx, fit.sy);
    // Each scale below overwrites the one before, so heightScale beats meanScale, which beats the
    // axis pair. The pair counts only when both values are above 0.
    if (scaleX > 0 && scaleY > 0) node->setScale(scaleX * fit.sx, scaleY * fit.sy);
    if (meanScale > 0) node->setScale(meanScale * fit.mean());
    if (heightScale > 0) node->setScale(heightScale * fit.sy);
    if (rotation != 0) node->setRotation(rotation);
    if (tinted) node->setColor(tint);
    // Clamped before the cast, because a bare uint8_t would wrap 300 to 44.
    if (opacity != 255) node->setOpacity(uint8_t(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity));
    if (hidden) node->setVisible(false);
}

eng::Sprite* addSprite(eng::Node* parent, const char* name, const char* picture, eng::Vec2 design, int z,
                       const Look& look, const ScreenFit& fit) {
    auto sprite = eng::Sprite::create(picture);
    sprite->setName(name);
    sprite->setPosition(fit.at(design));
    look.applyTo(sprite.get(), fit);
    parent->addChild(sprite, z);
    return sprite.get();
}

Button addButton(eng::Node* parent, const std::string& name, const std::string& picture, float x, float y, int z,
                 const ScreenFit& fit, std::function<void()> action) {
    // One picture serves both the normal and the selected state.
    auto item = eng::MenuItemImage::create(picture, picture, [action](eng::MenuItem*) { action(); });
    item->setName(name);
    item->setScale(fit.sx, fit.sy);
    auto menu = eng::Menu::create({item});
    menu->setName(name + "Menu");
    menu->setPosition(fit.at(x, y));
    parent->addChild(menu, z);
    return {item.get(), menu.get()};
}

}  // namespace ui
