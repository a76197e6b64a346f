#pragma once
// What outlives a scene: the chosen heroine, the sound switch, the make-up
// choices handed from the make-up table to the wardrobe, and the last screen
// fitting value. One instance per process, touched only on the rendering thread.
#include <string>
#include <vector>

#include "services/MakeupLook.h"

// Every shared integer, in declaration order: (name).
#define CORVELLA_STATE_INTS(X)                                                                          \
    X(girlid) X(Sound_int) X(makup_id)                                                                  \
    X(lips_synk_id) X(blush_synk_id) X(eyeshadow_synk_id) X(eyelash_synk_id) X(eyeliner_synk_id)      \
    X(eyeball_synk_id) X(earring_synk_id) X(hair_synk_id) X(eyebro_synk_id) X(eyebro_synk_id_second) \
    X(new_eyeblush_left_R) X(new_eyeblush_left_G) X(new_eyeblush_left_B)                                \
    X(new_eyeblush_right_R) X(new_eyeblush_right_G) X(new_eyeblush_right_B)                             \
    X(new_eyelash_left_R) X(new_eyelash_left_G) X(new_eyelash_left_B)                                   \
    X(new_eyelash_right_R) X(new_eyelash_right_G) X(new_eyelash_right_B)                                \
    X(new_eyeliner_left_R) X(new_eyeliner_left_G) X(new_eyeliner_left_B)                                \
    X(new_eyeliner_right_R) X(new_eyeliner_right_G) X(new_eyeliner_right_B)                             \
    X(new_eyeshad_left_R) X(new_eyeshad_left_G) X(new_eyeshad_left_B)                                   \
    X(new_eyeshad_right_R) X(new_eyeshad_right_G) X(new_eyeshad_right_B)                                \
    X(new_eyebro_left_R) X(new_eyebro_left_G) X(new_eyebro_left_B)                                      \
    X(new_eyebro_right_R) X(new_eyebro_right_G) X(new_eyebro_right_B)

struct GameState {
#define CORVELLA_DECLARE_INT(name) int name = 0;
    CORVELLA_STATE_INTS(CORVELLA_DECLARE_INT)
#undef CORVELLA_DECLARE_INT
    float ScalePixels = 100.0f;
    // What the wardrobe's figure wears of the painted make-up.
    MakeupLook look;

    // At launch: sound on, no heroine, the make-up ids cleared (lips and blush to 0).
    void launchReset();
    // Entering the title, heroine selection, activity menu, bath or facial scene.
    void fullMakeupReset();
    // Leaving the wardrobe for anything but the waiting make-up table.
    void shortMakeupReset();

    // "name = value (allowed ...)" for each variable outside the values the
    // game's rules give it; empty when every one holds.
    std::vector<std::string> outOfRange() const;
};

// The one instance.
extern GameState gameState;
