// EaseBackIn: back easing at the start: dips below the start first.
// Depends on: ActionEase. Usage: EaseBackIn::create(MoveTo::create(0.3f, p))
#pragma once

#include "engine/core/ActionEase.h"

namespace engine {

class EaseBackIn : public ActionEase {
 public:
  static EaseBackIn* create(ActionInterval* inner);
  float ease(float t) const override;

 private:
  explicit EaseBackIn(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace engine
