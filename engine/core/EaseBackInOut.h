// EaseBackInOut: back easing at both ends: dips below the start, passes the end, settles.
// Depends on: ActionEase. Usage: node->runAction(EaseBackInOut::create(ScaleTo::create(0.3f, 1)));
#pragma once

#include "engine/core/ActionEase.h"

namespace engine {

class EaseBackInOut : public ActionEase {
 public:
  static EaseBackInOut* create(ActionInterval* inner);
  float ease(float t) const override;

 private:
  explicit EaseBackInOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace engine
