// RotateBy: turns the node by an angle (degrees, clockwise) over the duration.
// Depends on: ActionInterval, Node. Usage: reel->runAction(RotateBy::create(1.0f, 360));
#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float seconds, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  RotateBy(float seconds, float degrees) : ActionInterval(seconds), delta_(degrees) {}
  float delta_;
  float start_ = 0;
};

}  // namespace engine
