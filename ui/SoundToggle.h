#pragma once
// The sound switch every scene with a sound button shares. The switch itself
// is Sound_int, so it holds across scenes; each scene has its own pictures.
#include <functional>
#include <string>

#include "engine/ui/Menu.h"
#include "ui/Layout.h"

namespace ui {

struct SoundPictures {
    const char* on;
    const char* off;
};
// The front screens' pair, and the activity scenes' fold-out menu pair.
inline constexpr SoundPictures kFrontSoundPictures{"mainscreen_soundon.png", "mainscreen_soundof.png"};
inline constexpr SoundPictures kActivitySoundPictures{"soundon.png", "soundof.png"};

// The picture for the switch as it stands now.
const char* soundPicture(const SoundPictures& pictures);

// The sound button alone in its menu, showing the switch; building it sets no volume.
Button addSoundButton(eng::Node* parent, const SoundPictures& pictures, float x, float y, int z, const ScreenFit& fit,
                      std::function<void()> action);

// Gives `button` the picture of the switch as it stands now.
void showSound(eng::MenuItemImage* button, const SoundPictures& pictures);

// Flips Sound_int and both volumes (0, or 5.0 for full loudness) and shows
// the new state on `button`. The music keeps playing either way.
void toggleSound(eng::MenuItemImage* button, const SoundPictures& pictures);

}  // namespace ui
