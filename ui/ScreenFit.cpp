#include "ui/ScreenFit.h"

namespace ui {

ScreenFit ScreenFit::read() {
    ScreenFit f;
    eng::Size w = eng::Director::get().winSize();
    f.W = w.width;
    f.H = w.height;
    f.sx = f.W / 768;
    f.sy = f.H * 0.0009765625f;
    return f;
}

std::vector<eng::Sprite*> addSprites(eng::Node* parent, const std::vector<SpriteRow>& rows, const ScreenFit& fit) {
    std::vector<eng::Sprite*> out;
    out.reserve(rows.size());
    for (const SpriteRow& row : rows) {
        auto sprite = eng::Sprite::create(row.picture);
        sprite->setName(row.name);
        sprite->setPosition(fit.at(row.x, row.y));
        sprite->setScale(fit.sx, fit.sy);
        if (row.meanScale > 0) sprite->setScale(row.meanScale * fit.mean());
        if (row.hidden) sprite->setVisible(false);
        parent->addChild(sprite, row.z);
        out.push_back(sprite.get());
    }
    return out;
}

Button addButton(eng::Node* parent, const std::string& name, const std::string& picture, float x, float y, int z,
                 const ScreenFit& fit, std::function<void()> action) {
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
