// ActionEase: the base of easing wrappers: the inner action's progress goes through a curve
// (ease(t), which maps 0 to 0 and 1 to 1; back easings overshoot a little past the ends).
// Depends on: ActionInterval. Usage: node->runAction(EaseBackInOut::create(ScaleTo::create(0.3f,
// 1)));
#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

class ActionEase : public ActionInterval {
 public:
  ~ActionEase() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return inner_; }
  // The curve itself, exposed so it can be checked on its own.
  virtual float ease(float t) const = 0;

 protected:
  explicit ActionEase(ActionInterval* inner);
  ActionInterval* inner_;
};

}  // namespace engine
