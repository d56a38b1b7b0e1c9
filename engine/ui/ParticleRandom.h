// ParticleRandom: a small deterministic generator (splitmix64) for particles and other eye
// candy, so they never draw from the game's own random sequence and replay alike from a seed.
// Depends on: nothing. Usage: ParticleRandom r(42); float x = r.signedUnit();
#pragma once

#include <cstdint>

namespace engine {

class ParticleRandom {
 public:
  explicit ParticleRandom(uint64_t seed) : state_(seed) {}
  uint64_t next();
  float unit();        // [0, 1)
  float signedUnit();  // [-1, 1)

 private:
  uint64_t state_;
};

}  // namespace engine
