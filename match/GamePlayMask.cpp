// GamePlay's rounded mask: the window of the search reel, a clipping node whose stencil is a
// rectangle with rounded corners, each corner one cubic Bezier curve sampled into the outline.
// The last outline is kept: every match builds the same mask, and the same size, radius and
// samples give the same points.
//
// Depends on the engine's draw node and clipping node; no match state.
// Usage: `auto* mask = GamePlay::createRoundedRectMaskNode(Size(287, 425), 425, 0, 1000);`
#include <cstdint>
#include <cstring>

#include "engine/ui/ClippingNode.h"
#include "engine/ui/DrawNode.h"
#include "rules/GamePlay.h"

namespace {
// How far each control point stands from its corner, as a fraction of the radius. Written as
// a float on purpose: 1 - 0.55222845, not the textbook 1 - 0.5522847.
constexpr float kCornerControl = 0.44777155f;

// The exact bits of a float (a zero's sign included: it reaches the outline's points).
uint32_t bitsOf(float f) {
  uint32_t b = 0;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

struct LastOutline {
  uint32_t w = 0, h = 0, r = 0;
  int segments = -1;  // none yet
  std::vector<engine::Vec2> points;
};
}  // namespace

bool GamePlay::appendCubicBezier(int startPoint, std::vector<engine::Vec2>& points, engine::Vec2 p0,
                                 engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3,
                                 unsigned segments) {
  // The samples go to startPoint .. startPoint + segments - 1, which the list must hold: a
  // call that would write outside it writes nothing at all.
  if (startPoint < 0 || static_cast<size_t>(startPoint) > points.size() ||
      segments > points.size() - static_cast<size_t>(startPoint)) {
    engine::log("appendCubicBezier: %u points from %d do not fit a list of %zu", segments,
                startPoint, points.size());
    return false;
  }
  // t steps by float additions, so it drifts by rounding like the outline always has; the end
  // point (t = 1) is left to whatever follows in the list.
  float t = 0;
  for (unsigned i = 0; i < segments; ++i) {
    const float u = 1 - t;
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    points[startPoint + i] = engine::Vec2(a * p0.x + b * p1.x + c * p2.x + d * p3.x,
                                          a * p0.y + b * p1.y + c * p2.y + d * p3.y);
    t += 1.0f / static_cast<float>(segments);
  }
  return true;
}

namespace {
// The outline: the four corners' samples, then the first corner's start again (the straight
// edges are the gaps between the corners).
std::vector<engine::Vec2> outlineOf(float w, float h, float r, int n) {
  using engine::Vec2;
  const float rk = r * kCornerControl;
  // Bottom left, bottom right, top right, top left: start, two controls, end of each corner.
  const Vec2 corners[4][4] = {
      {Vec2(0, r), Vec2(0, rk), Vec2(rk, 0), Vec2(r, 0)},
      {Vec2(w - r, 0), Vec2(w - rk, 0), Vec2(w, rk), Vec2(w, r)},
      {Vec2(w, h - r), Vec2(w, h - rk), Vec2(w - rk, h), Vec2(w - r, h)},
      {Vec2(r, h), Vec2(rk, h), Vec2(0, h - rk), Vec2(0, h - r)},
  };
  std::vector<Vec2> outline(4 * static_cast<size_t>(n) + 1);
  for (int c = 0; c < 4; ++c) {
    const Vec2* p = corners[c];
    GamePlay::appendCubicBezier(c * n, outline, p[0], p[1], p[2], p[3], static_cast<unsigned>(n));
  }
  outline.back() = corners[0][0];
  return outline;
}
}  // namespace

engine::ClippingNode* GamePlay::createRoundedRectMaskNode(engine::Size s, float radius, float,
                                                          int segments) {
  const float w = s.width, h = s.height, r = radius;
  const int n = segments > 0 ? segments : 0;
  static LastOutline last;
  if (last.segments != n || last.w != bitsOf(w) || last.h != bitsOf(h) || last.r != bitsOf(r)) {
    last.points = outlineOf(w, h, r, n);
    last.w = bitsOf(w);
    last.h = bitsOf(h);
    last.r = bitsOf(r);
    last.segments = n;
  }

  // Filled as a fan from point 0: with a radius larger than a side the outline crosses itself,
  // and the window is the union of the fan's triangles, wedges beside the rectangle included.
  engine::DrawNode* stencil = engine::DrawNode::create(2.0f);
  if (!stencil) return nullptr;
  stencil->drawPolygon(last.points, engine::Color4F::WHITE, 0, engine::Color4F::WHITE);
  return engine::ClippingNode::create(stencil);
}
