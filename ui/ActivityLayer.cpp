/*
 * Builds the fold-out menu and routes its touches to the layer's own methods, so the virtual ones
 * reach the scene's version. The menu has to be built before the layer is entered, because
 * entering looks up its sound button by name.
 */
#include "ui/ActivityLayer.h"

#include "engine/audio/Audio.h"
#include "ui/Navigation.h"
#include "ui/SoundToggle.h"

namespace ui {

void ActivityLayer::buildFoldOutMenu(const Destinations& pictures, std::function<void()> save) {
    std::vector<FoldOutEntry> entries = {
        {"home", "home.png", [this] { home(); }},
        {"sound", soundPicture(kActivitySoundPictures), [this] { sound(); }},
        {"makeoverview", "hairspa.png", [this] { makeoverview(); }},
        {"more", pictures.more, [this] { more(); }},
        {"makeupview", pictures.makeupview, [this] { makeupview(); }},
        {"dressupviewbtn", pictures.dressupviewbtn, [this] { dressupviewbtn(); }},
    };
    // Without a save function there is no such entry, and looking up "save" gives an empty Button.
    if (save) entries.push_back({"save", "save.png", std::move(save)});
    menu_.build(this, fit_, [this] { setting(); }, [this] { menubuttonHide(); }, entries);
}

void ActivityLayer::sound() { toggleSound(menu_.entry("sound").item, kActivitySoundPictures); }

void ActivityLayer::onEnter() {
    SceneLayer::onEnter();
    showSound(menu_.entry("sound").item, kActivitySoundPictures);
}

void ActivityLayer::home() { open(SceneId::ActivityMenu); }

// Opens the menu directly, so whatever an override of home() adds is not run.
void ActivityLayer::keyBackClicked() {
    eng::Audio::get().stopAllEffects();
    open(SceneId::ActivityMenu);
}

void ActivityLayer::describe(SceneState& state) const {
    SceneLayer::describe(state);
    state.codes("menuState", menu_.state(), {FoldOutMenu::kClosed, FoldOutMenu::kOpen});
}

}  // namespace ui
