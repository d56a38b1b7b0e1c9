// Vec2: a point or offset in design units (x right, y up). Trivially copyable value type.
// Depends on: nothing. Usage: Vec2 p = Vec2(10, 20) + Vec2(1, 1) * 2.0f;
#pragma once

#include <cmath>

namespace engine {

// Does per-axis float arithmetic: the plain operators return new values, the compound ones change
// the left side and return it for chaining.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float xx, float yy) : x(xx), y(yy) {}

  constexpr Vec2 operator+(const Vec2& o) const { return Vec2(x + o.x, y + o.y); }
  constexpr Vec2 operator-(const Vec2& o) const { return Vec2(x - o.x, y - o.y); }
  constexpr Vec2 operator-() const { return Vec2(-x, -y); }
  constexpr Vec2 operator*(float s) const { return Vec2(x * s, y * s); }
  constexpr Vec2 operator/(float s) const { return Vec2(x / s, y / s); }
  Vec2& operator+=(const Vec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(const Vec2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Exact comparison: NaN equals nothing, itself included, while 0 and -0 match.
  constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

  float length() const { return std::sqrt(x * x + y * y); }
  float distance(const Vec2& o) const { return (*this - o).length(); }
  // Each axis is tested alone, limit included: with eps 1, (0, 0) equals (1, 1) though distance()
  // gives about 1.41.
  bool equals(const Vec2& o, float eps = 1e-4f) const {
    return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps;
  }

  // Only declared here, as Vec2 is incomplete inside its own body; the inline definitions below
  // keep one shared object across including files.
  static const Vec2 ZERO;
  static const Vec2 ANCHOR_MIDDLE;
};

inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }
inline const Vec2 Vec2::ZERO{0.0f, 0.0f};
inline const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};

}  // namespace engine
