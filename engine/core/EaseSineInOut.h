// EaseSineInOut: sine easing: slow start, slow end.
// Depends on: ActionEase. Usage: EaseSineInOut::create(MoveTo::create(0.3f, p))
#pragma once

#include "engine/core/ActionEase.h"

namespace engine {

class EaseSineInOut : public ActionEase {
 public:
  static EaseSineInOut* create(ActionInterval* inner);
  float ease(float t) const override;

 private:
  explicit EaseSineInOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace engine
