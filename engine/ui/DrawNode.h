// DrawNode: a node that holds filled polygons (and their borders) in its own coordinates.
// A polygon is filled as the fan of triangles (point 0, point i, point i + 1), and the filled
// region is exactly the union of those triangles, whatever the winding or self-crossing of the
// outline; a renderer draws the fan as it stands and never re-triangulates it.
// Depends on: engine/core (Node, value types). Usage:
//   auto* d = DrawNode::create(); d->drawPolygon(points, n, Color4F::WHITE, 0, Color4F());
#pragma once

#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Color4F.h"

namespace engine {

class DrawNode : public Node {
 public:
  struct Polygon {
    std::vector<Vec2> points;
    Color4F fill;
    float borderWidth = 0.0f;
    Color4F border;
  };

  static DrawNode* create(float defaultLineWidth = 2.0f);

  // Adds one polygon; fewer than three points fill nothing (the border is still kept).
  void drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                   const Color4F& borderColor);
  void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                   const Color4F& borderColor);
  // An axis-aligned filled rectangle from origin to destination.
  void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& fill);
  void clear();

  const std::vector<Polygon>& getPolygons() const { return polygons_; }
  float getLineWidth() const { return lineWidth_; }
  void setLineWidth(float width) { lineWidth_ = width; }

  // The triangles of polygon `index` as the fan stands: (0, i, i + 1) for i = 1 .. n - 2.
  static std::vector<Vec2> fanTriangles(const std::vector<Vec2>& points);
  // True when the point lies in one of the fan's triangles (edges included).
  static bool fanContains(const std::vector<Vec2>& points, const Vec2& p);

 private:
  std::vector<Polygon> polygons_;
  float lineWidth_ = 2.0f;
};

}  // namespace engine
