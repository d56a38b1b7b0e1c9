// RepeatForever: runs the inner action again and again until stopped. An inner action that takes
// no time runs once per frame.
// Depends on: Action, FiniteTimeAction. Usage: coin->runAction(RepeatForever::create(pulse));
#pragma once

#include "engine/core/FiniteTimeAction.h"

namespace engine {

class RepeatForever : public Action {
 public:
  static RepeatForever* create(FiniteTimeAction* action);
  ~RepeatForever() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return false; }
  void advance(Ticks ticks) override;
  Ticks ticksToNextEvent() const override;
  bool waitsForNextEvent() const override;
  FiniteTimeAction* getInnerAction() const { return inner_; }

 private:
  explicit RepeatForever(FiniteTimeAction* action);
  FiniteTimeAction* inner_;
};

}  // namespace engine
