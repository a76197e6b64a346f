/*
 * Holds the one shared state object, its resets and a check of its values. The resets are layered:
 * the full one runs the short one and then clears more, while the launch one stands apart and also
 * sets the sound and the heroine. The check changes nothing and only reports.
 */
#include "services/GameState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "services/MakeupPalettes.h"

GameState gameState;

void GameState::launchReset() {
    Sound_int = 1;
    makup_id = 0;
    girlid = 0;
    eyebro_synk_id = 0;
    hair_synk_id = 0;
    eyeball_synk_id = 0;
    eyelash_synk_id = 0;
    earring_synk_id = 0;
    blush_synk_id = 0;
    lips_synk_id = 0;
    eyeshadow_synk_id = 0;
    eyebro_synk_id_second = 0;
    look = {};
}

// The heroine and the sound switch are left alone, so both survive a change of scene.
void GameState::shortMakeupReset() {
    makup_id = 0;
    eyeshadow_synk_id = 0;
    // Blush, like lips below, goes back to 1 here, whereas launchReset leaves both at 0.
    blush_synk_id = 1;
    eyelash_synk_id = 0;
    eyebro_synk_id = 0;
    lips_synk_id = 1;
    eyeball_synk_id = 0;
    earring_synk_id = 0;
    hair_synk_id = 0;
    look = {};
}

void GameState::fullMakeupReset() {
    shortMakeupReset();
    eyeliner_synk_id = 0;
    new_eyebro_right_R = 0;
    new_eyebro_right_G = 0;
    new_eyebro_right_B = 0;
    new_eyebro_left_R = 0;
    new_eyebro_left_G = 0;
    new_eyebro_left_B = 0;
}

// Gathers every failure instead of stopping at the first. A lips_synk_id of 31, for example, adds
// "lips_synk_id = 31 (outside 0..30)", since kTags is 30.
std::vector<std::string> GameState::outOfRange() const {
    std::vector<std::string> out;
    auto codes = [&](const char* name, int v, std::initializer_list<int> allowed) {
        if (std::find(allowed.begin(), allowed.end(), v) == allowed.end())
            out.push_back(std::string(name) + " = " + std::to_string(v) + " (not one of its codes)");
    };
    auto range = [&](const char* name, int v, int lo, int hi) {
        if (v < lo || v > hi)
            out.push_back(std::string(name) + " = " + std::to_string(v) + " (outside " + std::to_string(lo) + ".." +
                          std::to_string(hi) + ")");
    };
    // The make-up ids are item tags: 0 where a reset or the launch leaves them.
    constexpr int kPictures = 5;  // earring and hair pictures
    codes("girlid", girlid, {0, 1, 2});
    codes("Sound_int", Sound_int, {0, 1});
    codes("makup_id", makup_id, {0, 100});
    range("lips_synk_id", lips_synk_id, 0, palettes::kTags);
    range("blush_synk_id", blush_synk_id, 0, palettes::kTags);
    range("eyeshadow_synk_id", eyeshadow_synk_id, 0, palettes::kTags);
    range("eyelash_synk_id", eyelash_synk_id, 0, palettes::kTags);
    range("eyeliner_synk_id", eyeliner_synk_id, 0, palettes::kTags);
    range("eyeball_synk_id", eyeball_synk_id, 0, palettes::kTags);
    range("eyebro_synk_id", eyebro_synk_id, 0, palettes::kTags);
    range("earring_synk_id", earring_synk_id, 0, kPictures);
    range("hair_synk_id", hair_synk_id, 0, kPictures);
    codes("eyebro_synk_id_second", eyebro_synk_id_second, {0});
// Expanded for every shared integer, but only names starting with "new_" are tested, as colour
// channels: girlid passes by, while new_eyebro_left_R at 256 is reported as outside 0..255. An
// integer added to the list under that prefix is checked without further work here.
#define CORVELLA_CHECK_CHANNEL(name) \
    if (std::strncmp(#name, "new_", 4) == 0) range(#name, name, 0, 255);
    CORVELLA_STATE_INTS(CORVELLA_CHECK_CHANNEL)
#undef CORVELLA_CHECK_CHANNEL
    if (!std::isfinite(ScalePixels)) out.push_back("ScalePixels is not finite");
    return out;
}
