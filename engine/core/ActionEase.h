// Easing wrappers: the inner action's progress goes through a curve. Back easings overshoot a
// little past the ends and come back; every curve maps 0 to 0 and 1 to 1.
// Depends on: ActionInterval. Usage: node->runAction(EaseBackInOut::create(ScaleTo::create(0.3, 1)));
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

class EaseBackInOut : public ActionEase {
 public:
  static EaseBackInOut* create(ActionInterval* inner);
  float ease(float t) const override;

 private:
  explicit EaseBackInOut(ActionInterval* inner) : ActionEase(inner) {}
};

class EaseBackIn : public ActionEase {
 public:
  static EaseBackIn* create(ActionInterval* inner);
  float ease(float t) const override;

 private:
  explicit EaseBackIn(ActionInterval* inner) : ActionEase(inner) {}
};

class EaseBackOut : public ActionEase {
 public:
  static EaseBackOut* create(ActionInterval* inner);
  float ease(float t) const override;

 private:
  explicit EaseBackOut(ActionInterval* inner) : ActionEase(inner) {}
};

class EaseSineInOut : public ActionEase {
 public:
  static EaseSineInOut* create(ActionInterval* inner);
  float ease(float t) const override;

 private:
  explicit EaseSineInOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace engine
