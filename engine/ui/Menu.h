#pragma once
// Buttons and the menus that hold them. A menu takes a touch that lands on one
// of its enabled buttons, highlights it, and runs its action when the touch is
// released on it. An ordinary menu registers ahead of the layers and keeps
// the touches it takes.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace eng {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;
    const char* className() const override { return "MenuItem"; }
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool e) { enabled_ = e; }
    Rect rect() const { return boundingBox(); }
    void dumpFields(nlohmann::ordered_json& out) const override;

protected:
    MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }
    Callback callback_;
    bool selected_ = false, enabled_ = true;
};

// A button made of two sprites: the normal one, and the one shown while pressed.
// A tint or opacity set on the button is passed on to both pictures.
class MenuItemSprite : public MenuItem {
public:
    static Ptr<MenuItemSprite> create(Ptr<Sprite> normal, Ptr<Sprite> selected, Callback cb);
    const char* className() const override { return "MenuItemSprite"; }
    void setColor(Color3B c) override;
    void setOpacity(uint8_t o) override;
    void setNormalImage(Ptr<Sprite> s);
    void setSelectedImage(Ptr<Sprite> s);
    Sprite* normalImage() const { return normal_.get(); }
    Sprite* selectedImage() const { return selected_img_.get(); }
    void selected() override;
    void unselected() override;
    void dumpFields(nlohmann::ordered_json& out) const override;

protected:
    MenuItemSprite() = default;
    void showCurrent();
    Ptr<Sprite> normal_, selected_img_;
};

class MenuItemImage : public MenuItemSprite {
public:
    static Ptr<MenuItemImage> create(const std::string& normalFile, const std::string& selectedFile, Callback cb);
    const char* className() const override { return "MenuItemImage"; }
    // Swap pictures by file through the texture cache.
    void setNormalPicture(const std::string& file) { setNormalImage(Sprite::create(file)); }
    void setSelectedPicture(const std::string& file) { setSelectedImage(Sprite::create(file)); }

private:
    MenuItemImage() = default;
};

class Menu : public Layer {
public:
    // Menus answer touches ahead of the layers; a menu may be set a step
    // further ahead (setTouchPriority) to win where it overlaps another.
    static constexpr int kHandlerPriority = -128;
    static Ptr<Menu> create(const std::vector<Ptr<MenuItem>>& items = {});
    Menu();
    const char* className() const override { return "Menu"; }
    bool initWithItems(const std::vector<Ptr<MenuItem>>& items);

    void addItem(Ptr<MenuItem> item, int z = 0);
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    void alignItemsVertically(float gap = 5);
    void alignItemsHorizontally(float gap = 5);

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* t) override;
    void touchMoved(Touch* t) override;
    void touchEnded(Touch* t) override;
    void touchCancelled(Touch* t) override;
    void onExit() override;
    void dumpFields(nlohmann::ordered_json& out) const override;

protected:
    MenuItem* itemForTouch(Touch* t) const;

private:
    bool enabled_ = true;
    MenuItem* tracking_ = nullptr;  // the pressed item (a child of this menu)
};

}  // namespace eng
