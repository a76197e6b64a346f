#pragma once
// A menu that lets touches pass: it takes them at the layers' own priority
// and keeps none, so the scene's multi-touch handlers also see every touch
// that works one of its buttons. The button's action runs on release, before
// the scene's handler sees the end of the same touch.
#include <vector>

#include "engine/ui/Menu.h"

namespace ui {

class MenuPanel : public eng::Menu {
public:
    static constexpr int kPriority = 0;

    // A panel of these buttons, laid out as an ordinary menu lays them out;
    // none when it cannot be set up.
    static eng::Ptr<MenuPanel> createWithArray(const std::vector<eng::Ptr<eng::MenuItem>>& items);
    // The buttons in order, up to the first null.
    static eng::Ptr<MenuPanel> create(std::initializer_list<eng::MenuItem*> items);
    static eng::Ptr<MenuPanel> create() { return createWithArray({}); }

    const char* className() const override { return "MenuPanel"; }
    void registerWithTouchDispatcher() override;
};

}  // namespace ui
