// StuckTick: the first tick of the virtual clock at which a match counts as stuck, so the play
// loop compares ticks at each step instead of turning the clock into seconds. The test in
// seconds is the observer's own, (clock - start) - last roll > limit; it only turns true as the
// clock moves on, so one search per roll finds where it does.
// Depends on: VirtualClock. Usage: `if (now >= stuckTick(start, lastRoll, kStuckSeconds)) ...`
#pragma once

#include "engine/core/VirtualClock.h"

namespace ludo {
namespace sim {

inline bool stuckAt(engine::Ticks now, double start, double lastRoll, double limit) {
  return (engine::toSeconds(now) - start) - lastRoll > limit;
}

// Start, last roll and limit are seconds, none of them negative.
inline engine::Ticks stuckTick(double start, double lastRoll, double limit) {
  const engine::Ticks guess = engine::toTicks(start + lastRoll + limit);
  // From here on stuckAt(lo) does not hold (at tick 0 it never does) and stuckAt(hi) does.
  engine::Ticks lo = guess, hi = guess;
  for (engine::Ticks s = 1; lo > 0 && stuckAt(lo, start, lastRoll, limit); s *= 2)
    lo = lo > s ? lo - s : 0;
  for (engine::Ticks s = 1; !stuckAt(hi, start, lastRoll, limit); s *= 2) hi += s;
  while (hi - lo > 1) {
    const engine::Ticks mid = lo + (hi - lo) / 2;
    (stuckAt(mid, start, lastRoll, limit) ? hi : lo) = mid;
  }
  return hi;
}

}  // namespace sim
}  // namespace ludo
