// ParticleRandom: see ParticleRandom.h.
#include "engine/ui/ParticleRandom.h"

namespace engine {

uint64_t ParticleRandom::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 24 bits fit a float's precision exactly, so the largest value, 16777215 / 16777216,
// stays below 1 instead of rounding up.
float ParticleRandom::unit() { return static_cast<float>(next() >> 40) / 16777216.0f; }

float ParticleRandom::signedUnit() { return unit() * 2.0f - 1.0f; }

}  // namespace engine
