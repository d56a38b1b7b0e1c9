// ActionInstant: the base of actions that take no time and run once, at the moment they are
// reached (CallFunc, Hide, Show, Place, RemoveSelf).
// Depends on: FiniteTimeAction. Usage: class Ping : public ActionInstant { void execute() override;
// };
#pragma once

#include "engine/core/FiniteTimeAction.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
 public:
  void advance(Ticks ticks) override;
  Ticks ticksToNextEvent() const override;

 protected:
  ActionInstant() : FiniteTimeAction(0) {}
  virtual void execute() = 0;
};

}  // namespace engine
