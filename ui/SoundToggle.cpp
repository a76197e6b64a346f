/*
 * Keeps the Sound_int switch, the two audio volumes and the button's picture in step. The picture
 * is worked out from Sound_int whenever it is needed, so a button built in another scene starts
 * out right.
 */
#include "ui/SoundToggle.h"

#include "services/GameState.h"
#include "engine/audio/Audio.h"

namespace ui {

namespace {
// The audio engine takes anything above 1 as full loudness.
constexpr float kSoundOnVolume = 5.0f;
}  // namespace

const char* soundPicture(const SoundPictures& pictures) {
    return gameState.Sound_int != 0 ? pictures.on : pictures.off;
}

Button addSoundButton(eng::Node* parent, const SoundPictures& pictures, float x, float y, int z, const ScreenFit& fit,
                      std::function<void()> action) {
    return addButton(parent, "sound", soundPicture(pictures), x, y, z, fit, std::move(action));
}

void showSound(eng::MenuItemImage* button, const SoundPictures& pictures) {
    // Without a button there is nothing to redraw, so toggleSound still flips the switch and
    // volumes when given null.
    if (!button) return;
    const char* picture = soundPicture(pictures);
    button->setNormalPicture(picture);
    button->setSelectedPicture(picture);
}

void toggleSound(eng::MenuItemImage* button, const SoundPictures& pictures) {
    auto& audio = eng::Audio::get();
    // Any value but 0 counts as on, though switching on stores 1.
    if (gameState.Sound_int != 0) {
        gameState.Sound_int = 0;
        audio.setBackgroundMusicVolume(0);
        audio.setEffectsVolume(0);
    } else {
        audio.setBackgroundMusicVolume(kSoundOnVolume);
        audio.setEffectsVolume(kSoundOnVolume);
        gameState.Sound_int = 1;
    }
    // Has to follow the flip, since the picture is chosen from the new Sound_int.
    showSound(button, pictures);
}

}  // namespace ui
