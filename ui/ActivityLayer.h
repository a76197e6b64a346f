#pragma once
// What the four activity scenes share: the fold-out menu with its setting,
// hide, home and sound entries, the back key that returns to the activity
// menu, and `menuState` in the dump. Each scene says where its other entries
// lead (`more`, `makeupview`, `dressupviewbtn`) and with which pictures.
#include "ui/FoldOutMenu.h"
#include "ui/Navigation.h"
#include "ui/SceneLayer.h"

namespace ui {

class ActivityLayer : public SceneLayer {
public:
    void setting() { menu_.toggle(); }
    void menubuttonHide() { menu_.hideEntries(); }
    void sound();
    // The activity menu, left as any other destination is.
    void home() { leave(SceneId::ActivityMenu); }
    // The hidden hair-spa entry: nothing, except in the wardrobe.
    virtual void makeoverview() {}

    // A scene uncovered again shows the sound switch as the one on top left it.
    void onEnter() override;
    // Every effect stops, then the activity menu.
    void keyBackClicked() override;
    void describe(SceneState& state) const override;

protected:
    // An entry that leads to another activity: its picture and the scene.
    struct Destination {
        const char* picture;
        SceneId scene;
    };
    // The three such entries, by the names the menu gives them.
    struct Destinations {
        Destination more, makeupview, dressupviewbtn;
    };
    // Builds the fold-out menu at the top-left corner, closed. A scene that
    // saves its picture passes its save method.
    void buildFoldOutMenu(const Destinations& destinations, std::function<void()> save = nullptr);
    // How this scene leaves for another: opening it, unless the scene says otherwise.
    virtual void leave(SceneId to) { open(to); }

    FoldOutMenu menu_;
};

}  // namespace ui
