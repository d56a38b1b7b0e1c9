// DrawNode: see DrawNode.h.
#include "engine/ui/DrawNode.h"

namespace engine {

// Collects polygons for a renderer to read and tells which points their fans cover. The drawing
// calls all end in the pointer form of drawPolygon, which appends one entry to polygons_, and
// entries pile up in call order until clear() empties the list. The fan helpers are static and
// keep no state; both walk the same triangles, so a hit test agrees with the triangles handed out.
DrawNode* DrawNode::create(float defaultLineWidth) {
  auto* node = new DrawNode();
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->lineWidth_ = defaultLineWidth;
  node->autorelease();
  return node;
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
  // An empty vector arrives here with count 0, so it is dropped whatever its data() returns.
  if (!points || count <= 0) return;
  Polygon polygon;
  polygon.points.assign(points, points + count);
  polygon.fill = fill;
  polygon.borderWidth = borderWidth;
  polygon.border = borderColor;
  polygons_.push_back(std::move(polygon));
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
  drawPolygon(points.data(), static_cast<int>(points.size()), fill, borderWidth, borderColor);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& fill) {
  // The corners run round the outline, so the fan makes two triangles sharing the diagonal from
  // origin: (0,0) to (4,2) gives (0,0), (4,0), (4,2), (0,2). Swapping the two corners at most
  // reverses the winding, which fanContains accepts.
  const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination,
                           Vec2(origin.x, destination.y)};
  drawPolygon(corners, 4, fill, 0.0f, Color4F());
}

void DrawNode::clear() { polygons_.clear(); }

std::vector<Vec2> DrawNode::fanTriangles(const std::vector<Vec2>& points) {
  std::vector<Vec2> out;
  // size() is unsigned, so the size - 2 below would wrap round for fewer than two points.
  if (points.size() < 3) return out;
  out.reserve((points.size() - 2) * 3);
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    out.push_back(points[0]);
    out.push_back(points[i]);
    out.push_back(points[i + 1]);
  }
  return out;
}

namespace {
// Twice the signed area of triangle o, a, b; its sign tells on which side of the line o-a the
// point b lies, and 0 means on it. The values widen to double before subtracting, to lose less to
// rounding.
double cross(const Vec2& o, const Vec2& a, const Vec2& b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}
}  // namespace

bool DrawNode::fanContains(const std::vector<Vec2>& points, const Vec2& p) {
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    const double d1 = cross(points[0], points[i], p);
    const double d2 = cross(points[i], points[i + 1], p);
    const double d3 = cross(points[i + 1], points[0], p);
    const bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
    // For triangle (0,0), (4,0), (4,2) and p (3,1) the three values are 4, 2 and 2: no mixed
    // signs, so p is inside.
    if (!(hasNeg && hasPos)) return true;  // either winding, edges included
  }
  return false;
}

}  // namespace engine
