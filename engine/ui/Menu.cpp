/*
 * Implements pressable buttons and the menu that routes one touch at a time to them. touchBegan
 * picks the item under the finger, touchMoved shifts the highlight as the finger slides, and
 * touchEnded runs the action of the item it is lifted from. They share tracking_, a plain pointer
 * that keeps nothing alive, so the later handlers check it against the children before using it.
 * An item with pictures holds both as children and shows one of them according to its selected
 * flag.
 */
#include "engine/ui/Menu.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Director.h"

namespace eng {

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    Ptr<MenuItem> keep(this);  // the action may take the button off the stage
    // Running a copy lets the action call setCallback on this button without destroying the
    // function being executed.
    auto cb = callback_;
    cb(this);
}

void MenuItem::dumpFields(nlohmann::ordered_json& out) const { out["enabled"] = enabled_; }

Ptr<MenuItemSprite> MenuItemSprite::create(Ptr<Sprite> normal, Ptr<Sprite> selected, Callback cb) {
    Ptr<MenuItemSprite> item(new MenuItemSprite);
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setCallback(std::move(cb));
    return item;
}

static void placeImage(Node* parent, const Ptr<Sprite>& image, const std::string& name) {
    image->setAnchorPoint(Vec2(0, 0));
    image->setPosition(0, 0);
    image->setName(name);
    parent->addChild(image);
}

void MenuItemSprite::setColor(Color3B c) {
    MenuItem::setColor(c);
    if (normal_) normal_->setColor(c);
    if (selected_img_) selected_img_->setColor(c);
}

void MenuItemSprite::setOpacity(uint8_t o) {
    MenuItem::setOpacity(o);
    if (normal_) normal_->setOpacity(o);
    if (selected_img_) selected_img_->setOpacity(o);
}

// The button's size follows the normal picture alone, and passing null keeps the last size. Child
// names are fixed here: a button named "a" gives "a.normal", but one named only after its picture
// is set keeps plain "normal".
void MenuItemSprite::setNormalImage(Ptr<Sprite> s) {
    if (s == normal_) return;
    if (normal_) removeChild(normal_.get());
    normal_ = s;
    if (normal_) {
        placeImage(this, normal_, name().empty() ? "normal" : name() + ".normal");
        setContentSize(normal_->contentSize());
    }
    showCurrent();
}

void MenuItemSprite::setSelectedImage(Ptr<Sprite> s) {
    if (s == selected_img_) return;
    if (selected_img_) removeChild(selected_img_.get());
    selected_img_ = s;
    if (selected_img_) placeImage(this, selected_img_, name().empty() ? "selected" : name() + ".selected");
    showCurrent();
}

// With no selected picture, the normal one stays visible during a press.
void MenuItemSprite::showCurrent() {
    bool pressed = isSelected() && selected_img_;
    if (normal_) normal_->setVisible(!pressed);
    if (selected_img_) selected_img_->setVisible(pressed);
}

void MenuItemSprite::selected() {
    // The base call sets the flag that showCurrent reads, so it must come first.
    MenuItem::selected();
    showCurrent();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showCurrent();
}

void MenuItemSprite::dumpFields(nlohmann::ordered_json& out) const {
    out["picture"] = normal_ ? normal_->picture() : "";
    out["selectedPicture"] = selected_img_ ? selected_img_->picture() : "";
    MenuItem::dumpFields(out);
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                         Callback cb) {
    Ptr<MenuItemImage> item(new MenuItemImage);
    item->setNormalImage(Sprite::create(normalFile));
    if (!selectedFile.empty()) item->setSelectedImage(Sprite::create(selectedFile));
    item->setCallback(std::move(cb));
    return item;
}

// ---------------------------------------------------------------------------

Ptr<Menu> Menu::create(const std::vector<Ptr<MenuItem>>& items) {
    auto m = make<Menu>();
    m->initWithItems(items);
    return m;
}

Menu::Menu() {
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kHandlerPriority);
    setTouchEnabled(true);
}

bool Menu::initWithItems(const std::vector<Ptr<MenuItem>>& items) {
    if (!Layer::init()) return false;
    Size w = Director::get().winSize();
    // The origin sits at mid-window, so item positions are offsets from the centre.
    setPosition(w.width / 2, w.height / 2);
    for (auto& item : items) addItem(item);
    return true;
}

void Menu::addItem(Ptr<MenuItem> item, int z) { addChild(item, z); }

// Stacks the items around the menu's origin in child order. Starting at -gap counts one gap fewer
// than items: heights 40 and 60 with gap 5 total 105, so the centres land at 32.5 and -22.5. Sizes
// and scales are read now, so set them beforehand; the sums rely on centred anchors.
void Menu::alignItemsVertically(float gap) {
    float height = -gap;
    for (auto& c : children()) height += c->contentSize().height * c->scaleY() + gap;
    float y = height / 2;
    for (auto& c : children()) {
        float h = c->contentSize().height * c->scaleY();
        c->setPosition(0, y - h / 2);
        y -= h + gap;
    }
}

void Menu::alignItemsHorizontally(float gap) {
    float width = -gap;
    for (auto& c : children()) width += c->contentSize().width * c->scaleX() + gap;
    float x = -width / 2;
    for (auto& c : children()) {
        float w = c->contentSize().width * c->scaleX();
        c->setPosition(x + w / 2, 0);
        x += w + gap;
    }
}

// Ahead of the layers, keeping what it takes.
void Menu::registerWithTouchDispatcher() {
    Director::get().touchDispatcher().addTargetedHandler(this, touchPriority(), true);
}

// Where items overlap, the first match in child order wins. Children that are not MenuItems are
// skipped.
MenuItem* Menu::itemForTouch(Touch* t) const {
    Vec2 local = convertToNodeSpace(t->location());
    for (auto& c : children()) {
        auto* item = dynamic_cast<MenuItem*>(c.get());
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

// A screen may take the pressed button off the menu (and so free it) while
// the finger is still down: forget it rather than touch it again.
static void forgetIfGone(const Node* menu, MenuItem*& tracking) {
    if (!tracking) return;
    // Only addresses are compared, since the tracked item may already be freed.
    for (auto& c : menu->children())
        if (c.get() == tracking) return;
    tracking = nullptr;
}

bool Menu::touchBegan(Touch* t) {
    // A non-null tracking_ means another touch is in progress, so a second finger is refused.
    if (tracking_ || !isVisible() || !enabled_) return false;
    for (Node* p = parent(); p; p = p->parent())
        if (!p->isVisible()) return false;
    tracking_ = itemForTouch(t);
    if (!tracking_) return false;
    tracking_->selected();
    return true;
}

void Menu::touchMoved(Touch* t) {
    forgetIfGone(this, tracking_);
    MenuItem* now = itemForTouch(t);
    if (now == tracking_) return;
    if (tracking_) tracking_->unselected();
    tracking_ = now;
    if (tracking_) tracking_->selected();
}

// The action runs only when the touch is released on the pressed button.
void Menu::touchEnded(Touch* t) {
    forgetIfGone(this, tracking_);
    MenuItem* pressed = tracking_;
    // Cleared before the action runs, because that may remove the button or take the menu off the
    // stage.
    tracking_ = nullptr;
    if (!pressed) return;
    pressed->unselected();
    // Testing again also drops the action if the button was hidden or disabled during the press.
    if (itemForTouch(t) == pressed) pressed->activate();
}

void Menu::touchCancelled(Touch*) {
    forgetIfGone(this, tracking_);
    if (tracking_) tracking_->unselected();
    tracking_ = nullptr;
}

// A tracking_ left set here would make touchBegan refuse touches once the menu is shown again.
void Menu::onExit() {
    forgetIfGone(this, tracking_);
    if (tracking_) tracking_->unselected();
    tracking_ = nullptr;
    Layer::onExit();
}

void Menu::dumpFields(nlohmann::ordered_json& out) const { out["enabled"] = enabled_; }

}  // namespace eng
