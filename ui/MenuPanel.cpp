#include "ui/MenuPanel.h"

#include "engine/scene/Director.h"

namespace ui {

eng::Ptr<MenuPanel> MenuPanel::createWithArray(const std::vector<eng::Ptr<eng::MenuItem>>& items) {
    auto panel = eng::make<MenuPanel>();
    if (!panel->initWithItems(items)) return nullptr;
    return panel;
}

eng::Ptr<MenuPanel> MenuPanel::create(std::initializer_list<eng::MenuItem*> items) {
    std::vector<eng::Ptr<eng::MenuItem>> list;
    for (eng::MenuItem* item : items) {
        if (!item) break;
        list.emplace_back(item);
    }
    return createWithArray(list);
}

// Whatever priority the menu holds: the panel stands with the layers and
// does not swallow.
void MenuPanel::registerWithTouchDispatcher() {
    eng::Director::get().touchDispatcher().addTargetedHandler(this, kPriority, false);
}

}  // namespace ui
