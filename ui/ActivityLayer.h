#pragma once
// What the four activity scenes share: the fold-out menu with its setting,
// hide, home and sound entries, the back key that returns to the activity
// menu, and `menuState` in the dump. Each scene says where its other entries
// lead (`more`, `makeupview`, `dressupviewbtn`) and with which pictures.
#include "ui/FoldOutMenu.h"
#include "ui/SceneLayer.h"

namespace ui {

class ActivityLayer : public SceneLayer {
public:
    void setting() { menu_.toggle(); }
    void menubuttonHide() { menu_.hideEntries(); }
    void sound();
    // The activity menu; the wardrobe also clears the carried-over make-up first.
    virtual void home();
    // The hidden hair-spa entry: nothing, except in the wardrobe.
    virtual void makeoverview() {}
    virtual void more() = 0;
    virtual void makeupview() = 0;
    virtual void dressupviewbtn() = 0;

    // A scene uncovered again shows the sound switch as the one on top left it.
    void onEnter() override;
    // Every effect stops, then the activity menu.
    void keyBackClicked() override;
    void describe(SceneState& state) const override;

protected:
    // The pictures of the three entries that lead to other activities.
    struct Destinations {
        const char* more;
        const char* makeupview;
        const char* dressupviewbtn;
    };
    // Builds the fold-out menu at the top-left corner, closed. A scene that
    // saves its picture passes its save method.
    void buildFoldOutMenu(const Destinations& pictures, std::function<void()> save = nullptr);

    FoldOutMenu menu_;
};

}  // namespace ui
