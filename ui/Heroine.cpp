/*
 * Turns the stored girlid into an index for two-entry picture tables, and swaps the first
 * heroine's file names for the chosen one's.
 */
#include "ui/Heroine.h"

#include <cstring>

#include "services/GameState.h"

namespace ui {

int heroineIndex() { return gameState.girlid == 2 ? 1 : 0; }

const char* asChosenHeroine(const char* picture, const HeroinePictures (&both)[2]) {
    const HeroinePictures& chosen = forHeroine(both);
    // Compared by text, since equal names need not share a pointer.
    if (std::strcmp(picture, both[0].figure) == 0) return chosen.figure;
    if (std::strcmp(picture, both[0].eyes) == 0) return chosen.eyes;
    return picture;
}

}  // namespace ui
