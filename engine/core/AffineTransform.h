// AffineTransform: a 2D affine map [a c tx; b d ty] from a node's space to its parent's.
// Depends on: Vec2, Rect. Usage: Vec2 world = node->getNodeToWorldTransform().apply(p);
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr AffineTransform() = default;
  constexpr AffineTransform(float aa, float bb, float cc, float dd, float x, float y)
      : a(aa), b(bb), c(cc), d(dd), tx(x), ty(y) {}

  Vec2 apply(const Vec2& p) const { return Vec2(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty); }

  // The smallest axis-aligned rectangle holding the transformed corners.
  Rect apply(const Rect& r) const {
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
  }

  // this after other: (this * other)(p) = this(other(p)).
  AffineTransform operator*(const AffineTransform& o) const {
    return AffineTransform(a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                           b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty);
  }

  AffineTransform inverse() const {
    float det = a * d - b * c;
    if (det == 0.0f) return AffineTransform();
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return AffineTransform(ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty));
  }

  static AffineTransform translation(float x, float y) { return AffineTransform(1, 0, 0, 1, x, y); }
  static AffineTransform scale(float sx, float sy) { return AffineTransform(sx, 0, 0, sy, 0, 0); }
  // Clockwise rotation in degrees, as a node's rotation turns.
  static AffineTransform rotation(float degrees) {
    float r = -degrees * 3.14159265358979f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return AffineTransform(cs, sn, -sn, cs, 0, 0);
  }

  static const AffineTransform IDENTITY;
};

inline const AffineTransform AffineTransform::IDENTITY{};

}  // namespace engine
