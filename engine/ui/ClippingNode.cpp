// ClippingNode: see ClippingNode.h.
#include "engine/ui/ClippingNode.h"

#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/ui/DrawNode.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine {

namespace {
// A polygon marks what it paints: its fan when the fill is not fully transparent, and its
// border, a band of the border's width centred on each edge (no caps, as it is drawn).
bool polygonMarks(const DrawNode::Polygon& poly, const Vec2& p) {
  const auto& pts = poly.points;
  if (pts.size() >= 3 && poly.fill.toColor4B().a > 0 && DrawNode::fanContains(pts, p)) return true;
  if (poly.borderWidth <= 0 || poly.border.toColor4B().a == 0 || pts.size() < 2) return false;
  const float half = poly.borderWidth / 2;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    if (len2 <= 0) continue;
    const float t = (ap.x * ab.x + ap.y * ab.y) / len2;
    const float cross = ab.x * ap.y - ab.y * ap.x;
    if (t >= 0 && t <= 1 && cross * cross <= half * half * len2) return true;
  }
  return false;
}

// Whether the stencil subtree marks the world point; worldToParent maps it into the space
// `node` is placed in.
// Picture alpha is not looked at: a sprite marks its whole box.
bool marks(const Node* node, const AffineTransform& worldToParent, const Vec2& world) {
  const AffineTransform toNode = node->getNodeToParentTransform().inverse() * worldToParent;
  const Vec2 p = toNode.apply(world);
  if (auto* draw = dynamic_cast<const DrawNode*>(node)) {
    for (const DrawNode::Polygon& poly : draw->getPolygons())
      if (polygonMarks(poly, p)) return true;
  } else if (dynamic_cast<const Sprite*>(node) || dynamic_cast<const Label*>(node) ||
             dynamic_cast<const Scale9Sprite*>(node)) {
    const Size s = node->getContentSize();
    if (Rect(0, 0, s.width, s.height).containsPoint(p)) return true;
  }
  for (const Node* child : node->getChildren())
    if (child->isVisible() && marks(child, toNode, world)) return true;
  return false;
}
}  // namespace

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
  auto* node = new ClippingNode();
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->setStencil(stencil);
  node->autorelease();
  return node;
}

ClippingNode::~ClippingNode() {
  if (stencil_) stencil_->release();
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil == stencil_) return;
  if (stencil) stencil->retain();
  if (stencil_) {
    if (isRunning()) stencil_->onExit();
    stencil_->release();
  }
  stencil_ = stencil;
  if (stencil_ && isRunning()) stencil_->onEnter();
}

bool ClippingNode::clipContains(const Vec2& worldPoint) const {
  // The renderer shows nothing at all without a stencil, inverted or not.
  if (!stencil_) return false;
  // The stencil is drawn as a hidden child of this node, whatever its own visibility.
  const bool inside = marks(stencil_, getWorldToNodeTransform(), worldPoint);
  return inside != inverted_;
}

// The stencil is not a child, but it enters and leaves the scene with the clipping node so its
// own timers and actions (an animated mask) run while it is shown.
void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
  if (stencil_) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::cleanup() {
  if (stencil_) stencil_->cleanup();
  Node::cleanup();
}

}  // namespace engine
