// Repeat: runs the inner action `times` times in all.
// Depends on: ActionInterval. Usage: node->runAction(Repeat::create(pulse, 3));
#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  ~Repeat() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void advance(Ticks ticks) override;
  Ticks ticksToNextEvent() const override;
  bool waitsForNextEvent() const override;
  void update(float t) override;

 private:
  Repeat(FiniteTimeAction* action, unsigned times);
  FiniteTimeAction* inner_;
  unsigned times_;
  unsigned count_ = 0;
};

}  // namespace engine
