// ActionInterval: the base of actions that take time and apply a progress t going 0..1 over
// their duration (DelayTime, MoveTo, ScaleTo, FadeIn, the composites Sequence, Spawn, Repeat).
// Depends on: FiniteTimeAction. Usage: class Pulse : public ActionInterval { void update(float t)
// override; };
#pragma once

#include "engine/core/FiniteTimeAction.h"

namespace engine {

// Progress-driven action: update(t) with t going 0..1 over the duration.
class ActionInterval : public FiniteTimeAction {
 public:
  void advance(Ticks ticks) override;
  Ticks ticksToNextEvent() const override;
  // Applies progress t (0 at the start, 1 at the end; easing may overshoot).
  virtual void update(float t) = 0;

 protected:
  explicit ActionInterval(float seconds) : FiniteTimeAction(seconds) {}
  // For the composites (an easing drives them through update): moves the children on to the
  // share t of the duration, kept to 0..1 and never back.
  void advanceToProgress(float t);
};

}  // namespace engine
