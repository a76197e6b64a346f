#pragma once
// The hand showers' spray, shared by the bath and the spa.
#include "engine/fx/Particles.h"

namespace ui {

// Clear water: light blue drops that cover what is behind them and thin out
// as they go, rather than the swirl's own glowing violet light.
void lookLikeWater(eng::ParticleSystem& spray);

}  // namespace ui
