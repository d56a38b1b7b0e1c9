// Random: a small fixed-seed generator for scattered decoration and synthesised noise.
//
// The artwork must come out byte-identical on every run, so nothing here reads a clock.
//
// Depends on nothing. Usage: `Random r(7); double x = r.next();`
#pragma once

#include <cstdint>

namespace assetgen {

class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  // Uniform in [0, 1).
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / 16777216.0;
  }

 private:
  uint32_t state_;
};

}  // namespace assetgen
