#pragma once
// The shapes of the make-up table's tables (the categories, the item panels
// and the applicators), the places they share and the one rule the choices
// and the panels both use. The scene's rows name its members; the scene
// class itself is declared on top of this.
#include <optional>

#include "engine/ui/Menu.h"
#include "services/GameState.h"
#include "services/MakeupPalettes.h"
#include "ui/Layout.h"
#include "ui/OutOfSight.h"

class MakeUp;

namespace makeup {

// What a panel item's choice runs with the item's tag.
using Choice = void (MakeUp::*)(int tag);

// A category: its button in the row, the panels it brings up, where they
// stand when it opens and how many arrow steps they may scroll from there.
struct Category {
    int code;            // `openCategory` while its panels are up
    const char* name;    // of its step counter in the dump
    const char* action;  // the button's name and the line it logs
    const char* button;  // picture
    eng::Menu* MakeUp::*panels[3];  // unused places are null
    eng::Vec2 open;
    int limit;
    int MakeUp::*steps;
};

// A strip of items, one per tag, centred on the panel's place. The
// no-make-up item, where there is one, carries the first tag.
struct PanelRow {
    struct NoMakeup {
        enum Form { None, Sprite, ImageButton } form;
        ui::Look look;
        const char* picture;
    };
    const char* name;
    eng::Menu* MakeUp::*keep;
    int first, last;  // tags
    NoMakeup none;
    const char* picture;  // of the other items; "%d" takes the tag
    bool imageButtons;    // the other items are image buttons rather than a single picture
    ui::Look look;        // of the other items
    std::optional<palettes::Kind> palette;  // swatches: each item in its tag's colour
    int hiddenTag;        // laid out but never drawn nor pressed (0: none)
    Choice action;        // null for swatches, which only show colours
    float gap;            // design points
    float width, height;  // content size, design points
};

// An applicator: the choice that takes it in hand and the painting it does.
struct Applicator {
    int tool;  // the scene's code for it in hand
    palettes::Kind palette;
    int GameState::*chosen;  // the tag the wardrobe reads
    int bareTag;             // the no-make-up item
    Choice wipe;             // that item's rule
    Choice take;             // what taking it in hand does first (null: nothing)
    eng::Sprite* MakeUp::*held[2];    // shown while in hand
    eng::Sprite* MakeUp::*tinted[3];  // take the item's colour (unused places are null)
    eng::Menu* MakeUp::*panels[2];    // the chosen item leaves these while in hand (null: none)
    int backFirst, backLast;          // the items that come back when it goes (0: none)
    void (MakeUp::*paint)(eng::Vec2 p);
    void (MakeUp::*putBack)();        // what putting it away does first (null: nothing)
};


constexpr int kPanelZ = 70;
inline constexpr ui::OutOfSight kParking{0, 4000};  // far above the screen

// The category row, wider than the screen, sits on the shelf with its first
// button at the left edge; the arrows scroll it up to 18 steps, which bring
// the last button to the right edge.
constexpr float kCategoryRowX = 1284;
constexpr float kCategoryRowY = 80.0f / 1054;  // of the window's height
constexpr float kCategoryRowWidth = 450 * 9, kCategoryRowHeight = 60;
constexpr int kCategoryRowLimit = 18;
// The categories by their codes, in the row's order.
constexpr int kCategoryRow[] = {100, 400, 600, 500, 800, 900, 300, 200, 700};

// Shows or hides the items of these tags in a panel.
inline void showItems(eng::Menu* panel, int first, int last, bool shown) {
    for (int tag = first; tag <= last; ++tag)
        if (eng::Node* item = panel->childByTag(tag)) item->setVisible(shown);
}

}  // namespace makeup
