#pragma once
// The fold-out menu in the top-left corner of the activity scenes: a setting
// button that slides a column and a row of entries out from under itself and
// back. Each entry is a button alone in its own menu, named after the scene
// method it calls ("home", "more", "makeupview", ...).
#include <functional>
#include <vector>

#include "ui/Layout.h"

namespace ui {

struct FoldOutEntry {
    const char* name;  // the scene method the entry calls, and where it opens to
    const char* picture;
    std::function<void()> action;
};

class FoldOutMenu {
public:
    static constexpr int kClosed = 1, kOpen = 2;
    static constexpr int kZ = 100;

    // Builds the entries and then the setting button, all at the fold point
    // and z 100, every entry hidden. The setting button is drawn over the
    // entries folded under it and answers touches before them. `hide` is the
    // scene's own method, which `toggle` schedules on `scene` 0.5 s after a close.
    void build(eng::Node* scene, const ScreenFit& fit, std::function<void()> setting, std::function<void()> hide,
               const std::vector<FoldOutEntry>& entries);

    // The setting button: opens a closed menu, closes an open one.
    void toggle();
    // Hides every entry (the setting button stays).
    void hideEntries();

    int state() const { return state_; }
    // The entry of that name, or an empty button.
    Button entry(const char* name) const;
    Button settingButton() const { return setting_; }
    // The setting button's menu first, then the entries' in the order built.
    std::vector<eng::Menu*> menus() const;

private:
    struct Built {
        const char* name;
        Button button;
    };
    eng::Node* scene_ = nullptr;
    ScreenFit fit_;
    std::function<void()> hide_;
    std::vector<Built> entries_;
    Button setting_;
    int state_ = kClosed;
};

}  // namespace ui
