#pragma once
// The shapes of the make-up table's two big tables, the categories and the
// item panels, and the places they share. Only the scene's own files use it.
#include <optional>

#include "makeup/MakeUp.h"
#include "services/MakeupPalettes.h"

// A category: its button in the row, the panels it brings up, where they
// stand when it opens and how many arrow steps they may scroll from there.
struct MakeUp::Category {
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
struct MakeUp::PanelRow {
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

namespace makeup {

constexpr int kPanelZ = 70;
inline const eng::Vec2 kParking{0, 4000};  // far above the screen

// The category row, wider than the screen, sits on the shelf with its first
// button at the left edge; the arrows scroll it up to 18 steps, which bring
// the last button to the right edge.
constexpr float kCategoryRowX = 1284;
constexpr float kCategoryRowY = 80.0f / 1054;  // of the window's height
constexpr float kCategoryRowWidth = 450 * 9, kCategoryRowHeight = 60;
constexpr int kCategoryRowLimit = 18;
// The categories by their codes, in the row's order.
constexpr int kCategoryRow[] = {100, 400, 600, 500, 800, 900, 300, 200, 700};

}  // namespace makeup
