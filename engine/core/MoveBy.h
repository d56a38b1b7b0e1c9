// MoveBy: moves the node by an offset over the duration.
// Depends on: ActionInterval, Node. Usage: node->runAction(MoveBy::create(0.5f, Vec2(40, 0)));
#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Vec2.h"

namespace engine {

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float seconds, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  MoveBy(float seconds, const Vec2& delta) : ActionInterval(seconds), delta_(delta) {}
  Vec2 delta_;
  Vec2 start_;
};

}  // namespace engine
