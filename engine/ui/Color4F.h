// Color4F: a colour with float channels 0..1, as drawing calls and particle files give them.
// Depends on: engine/core value types (Color4B). Usage: Color4F(1, 1, 1, 1).toColor4B()
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Types.h"

namespace engine {

struct Color4F {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

  constexpr Color4F() = default;
  constexpr Color4F(float red, float green, float blue, float alpha)
      : r(red), g(green), b(blue), a(alpha) {}

  Color4B toColor4B() const {
    // NaN (which std::clamp passes through) reads as 0, like anything below the range.
    auto byte = [](float v) -> uint8_t {
      if (!(v > 0.0f)) return 0;
      if (v >= 1.0f) return 255;
      return static_cast<uint8_t>(std::lround(v * 255.0f));
    };
    return Color4B{byte(r), byte(g), byte(b), byte(a)};
  }

  static const Color4F WHITE;
  static const Color4F BLACK;
};

inline const Color4F Color4F::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline const Color4F Color4F::BLACK{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
