// ClippingNode: its children are drawn only where its stencil node draws (or only where it
// does not, when inverted). The stencil node is not shown itself; it is placed in the clipping
// node's coordinates. A renderer realises this with the stencil buffer, so the clip region is
// exactly the pixels the stencil's triangles cover. Menus below it take taps only inside that
// region (ClipRegion): a draw node's polygons as their fans, a sprite, label or nine-slice
// sprite as its box, and the stencil's visible children likewise.
// Depends on: engine/core (Node, ClipRegion), DrawNode. Usage:
//   auto* clip = ClippingNode::create(drawNode); clip->addChild(content);
#pragma once

#include "engine/core/ClipRegion.h"
#include "engine/core/Node.h"

namespace engine {

class ClippingNode : public Node, public ClipRegion {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);
  ~ClippingNode() override;

  void setStencil(Node* stencil);  // retained; null draws no children at all
  Node* getStencil() const { return stencil_; }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }
  // Pixels of a stencil picture with alpha at or below the threshold do not count; 1 (the
  // default) counts every pixel the stencil draws.
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
  float getAlphaThreshold() const { return alphaThreshold_; }

  // Inside the stencil's shape (outside it when inverted); nowhere without a stencil.
  bool clipContains(const Vec2& worldPoint) const override;

  void onEnter() override;
  void onExit() override;
  void cleanup() override;

 private:
  Node* stencil_ = nullptr;
  bool inverted_ = false;
  float alphaThreshold_ = 1.0f;
};

}  // namespace engine
