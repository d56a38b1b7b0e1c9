// EaseBackOut: back easing at the end: passes the end and comes back.
// Depends on: ActionEase. Usage: EaseBackOut::create(MoveTo::create(0.3f, p))
#pragma once

#include "engine/core/ActionEase.h"

namespace engine {

class EaseBackOut : public ActionEase {
 public:
  static EaseBackOut* create(ActionInterval* inner);
  float ease(float t) const override;

 private:
  explicit EaseBackOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace engine
