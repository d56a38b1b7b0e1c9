// VirtualClock: the game's one clock, in integer nanosecond ticks so that deadlines compare
// exactly. Only the director's frame step moves it; timers and actions read it.
// Depends on: nothing. Usage: Ticks t = toTicks(0.5); clock.now += t;
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

using Ticks = int64_t;

constexpr Ticks kTicksPerSecond = 1000000000;
constexpr Ticks kNoDeadline = std::numeric_limits<Ticks>::max();

// Seconds to ticks, rounded to the nearest tick; negative and NaN give 0, huge values saturate.
inline Ticks toTicks(double seconds) {
  if (!(seconds > 0.0)) return 0;
  double t = seconds * static_cast<double>(kTicksPerSecond);
  if (t >= 9.0e18) return kNoDeadline - 1;
  // Rounds half away from zero, as llround does, without its library call (the die and every
  // delayed call convert seconds here): the truncated value and the fraction are both exact.
  Ticks whole = static_cast<Ticks>(t);
  if (t - static_cast<double>(whole) >= 0.5) ++whole;
  return whole;
}

// a + b for non-negative b, stopping at kNoDeadline instead of overflowing.
inline Ticks addTicks(Ticks a, Ticks b) { return b >= kNoDeadline - a ? kNoDeadline : a + b; }

// a × n for non-negative a, stopping at kNoDeadline.
inline Ticks mulTicks(Ticks a, uint64_t n) {
  if (a == 0 || n == 0) return 0;
  return static_cast<uint64_t>(a) > static_cast<uint64_t>(kNoDeadline) / n
             ? kNoDeadline
             : a * static_cast<Ticks>(n);
}

inline double toSeconds(Ticks ticks) {
  return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}

// Repeat count of a timer that never stops.
constexpr unsigned kRepeatForever = 0xfffffffeu;

struct VirtualClock {
  Ticks now = 0;
};

// A process-wide counter that orders timers and actions scheduled at the same tick: ties fire in
// the order they were scheduled. Main thread only.
uint64_t nextScheduleOrder();

}  // namespace engine
