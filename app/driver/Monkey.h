#pragma once
// The monkey: seeded random input played into the running game, with the
// invariants checked after every frame (docs/driver.md). The same seed and
// the same build give the same events, so a failure replays exactly.
#include <cstdint>

namespace driver {

class Game;

// Plays `events` events. Returns 0, or 3 at the first broken invariant,
// which is reported on standard error with the seed and the event number;
// the state dump at that moment goes to standard output.
int runMonkey(Game& game, uint64_t seed, long events);

}  // namespace driver
