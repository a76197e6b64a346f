#include "ui/ActivityLayer.h"

#include "engine/audio/Audio.h"
#include "ui/Navigation.h"
#include "ui/SoundToggle.h"

namespace ui {

void ActivityLayer::buildFoldOutMenu(const Destinations& destinations, std::function<void()> save) {
    auto entry = [this](const char* name, const Destination& d) {
        return FoldOutEntry{name, d.picture, [this, to = d.scene] { leave(to); }};
    };
    std::vector<FoldOutEntry> entries = {
        {"home", "home.png", [this] { home(); }},
        {"sound", soundPicture(kActivitySoundPictures), [this] { sound(); }},
        {"makeoverview", "hairspa.png", [this] { makeoverview(); }},
        entry("more", destinations.more),
        entry("makeupview", destinations.makeupview),
        entry("dressupviewbtn", destinations.dressupviewbtn),
    };
    if (save) entries.push_back({"save", "save.png", std::move(save)});
    menu_.build(this, fit_, [this] { setting(); }, [this] { menubuttonHide(); }, entries);
}

void ActivityLayer::sound() { toggleSound(menu_.entry("sound").item, kActivitySoundPictures); }

void ActivityLayer::onEnter() {
    SceneLayer::onEnter();
    showSound(menu_.entry("sound").item, kActivitySoundPictures);
}

void ActivityLayer::keyBackClicked() {
    eng::Audio::get().stopAllEffects();
    open(SceneId::ActivityMenu);
}

void ActivityLayer::describe(SceneState& state) const {
    SceneLayer::describe(state);
    state.codes("menuState", menu_.state(), {FoldOutMenu::kClosed, FoldOutMenu::kOpen});
}

}  // namespace ui
