#include "ui/Heroine.h"

#include "services/GameState.h"

namespace ui {

int heroineIndex() { return gameState.girlid == 2 ? 1 : 0; }

}  // namespace ui
