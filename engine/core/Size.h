// Size: a width and height in design units. Trivially copyable value type.
// Depends on: Vec2. Usage: Size s(768, 1024); Vec2 centre = Vec2(s.width / 2, s.height / 2);
#pragma once

#include "engine/core/Vec2.h"

namespace engine {

struct Size {
  float width = 0.0f;
  float height = 0.0f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}

  constexpr Size operator*(float s) const { return Size(width * s, height * s); }
  constexpr Size operator/(float s) const { return Size(width / s, height / s); }
  constexpr Size operator+(const Size& o) const { return Size(width + o.width, height + o.height); }
  constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  constexpr bool operator!=(const Size& o) const { return !(*this == o); }
  constexpr bool isZero() const { return width == 0.0f && height == 0.0f; }
  explicit constexpr operator Vec2() const { return Vec2(width, height); }

  static const Size ZERO;
};

inline const Size Size::ZERO{0.0f, 0.0f};

}  // namespace engine
