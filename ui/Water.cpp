#include "ui/Water.h"

namespace ui {

// Thousands of drops overlap in the swirl, so each is faint: together they
// read as a spray, and the face or the wall still shows through its rim.
void lookLikeWater(eng::ParticleSystem& spray) {
    spray.setColours({{0.85f, 0.95f, 1, 0.3f}, {0.15f, 0.05f, 0, 0.2f}, {0.55f, 0.85f, 1, 0}, {}});
    spray.setAdditive(false);
    // Drops, not the swirl's broad blobs: thousands of them still cost less
    // than a screen of drawing each frame.
    spray.setStartSize(26, 7);
}

}  // namespace ui
