// FiniteTimeAction: an action with a known length, which sequences and repeats can chain.
// Depends on: Action. Usage: Ticks left = action->remainingTicks();
#pragma once

#include "engine/core/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return static_cast<float>(toSeconds(duration_)); }
  Ticks getDurationTicks() const { return duration_; }
  Ticks getElapsedTicks() const { return elapsed_; }
  Ticks remainingTicks() const { return finished_ ? 0 : duration_ - elapsed_; }
  bool isDone() const override { return finished_; }
  void startWithTarget(Node* target) override;

 protected:
  explicit FiniteTimeAction(float seconds) : duration_(toTicks(seconds)) {}

  Ticks duration_ = 0;
  Ticks elapsed_ = 0;
  bool finished_ = false;
};

}  // namespace engine
