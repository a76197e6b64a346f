#include "services/GameState.h"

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
}

void GameState::shortMakeupReset() {
    makup_id = 0;
    eyeshadow_synk_id = 0;
    blush_synk_id = 1;
    eyelash_synk_id = 0;
    eyebro_synk_id = 0;
    lips_synk_id = 1;
    eyeball_synk_id = 0;
    earring_synk_id = 0;
    hair_synk_id = 0;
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
