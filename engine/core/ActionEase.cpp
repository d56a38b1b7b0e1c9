// Easing curves.
#include "engine/core/ActionEase.h"

#include <cmath>

#include "engine/core/EaseBackIn.h"
#include "engine/core/EaseBackInOut.h"
#include "engine/core/EaseBackOut.h"
#include "engine/core/EaseSineInOut.h"

namespace engine {

namespace {
// Wraps an action so that its progress follows a curve: update bends the wrapper's linear progress
// through ease and hands the result to the inner action. Start and stop are passed on, so both
// work on the same node. The factories turn a null inner action into null, since the constructor
// reads its duration at once.
constexpr float kBack = 1.70158f;
template <typename T>
T* ready(T* a) {
  a->autorelease();
  return a;
}
}  // namespace

ActionEase::ActionEase(ActionInterval* inner)
    : ActionInterval(inner->getDuration()), inner_(inner) {
  // Copied in ticks, so both durations match exactly with no rounding from seconds.
  duration_ = inner->getDurationTicks();
  inner_->retain();
}
ActionEase::~ActionEase() { inner_->release(); }
void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}
void ActionEase::stop() {
  // An inner action without a target has already stopped and is not stopped again.
  if (inner_->getTarget()) inner_->stop();
  ActionInterval::stop();
}
void ActionEase::update(float t) { inner_->update(ease(t)); }

EaseBackInOut* EaseBackInOut::create(ActionInterval* inner) {
  return inner ? ready(new EaseBackInOut(inner)) : nullptr;
}
float EaseBackInOut::ease(float t) const {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float s = kBack * 1.525f;
  t *= 2;
  // First half: 0.25 gives about -0.1. Both halves meet at 0.5.
  if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
  t -= 2;
  return (t * t * ((s + 1) * t + s)) / 2 + 1;
}

EaseBackIn* EaseBackIn::create(ActionInterval* inner) {
  return inner ? ready(new EaseBackIn(inner)) : nullptr;
}
float EaseBackIn::ease(float t) const {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  // Dips below 0 before rising: 0.5 gives about -0.088.
  return t * t * ((kBack + 1) * t - kBack);
}

EaseBackOut* EaseBackOut::create(ActionInterval* inner) {
  return inner ? ready(new EaseBackOut(inner)) : nullptr;
}
float EaseBackOut::ease(float t) const {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  // Shifted to -1..0, so the curve overshoots before settling: 0.5 gives about 1.088.
  t -= 1;
  return t * t * ((kBack + 1) * t + kBack) + 1;
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* inner) {
  return inner ? ready(new EaseSineInOut(inner)) : nullptr;
}
float EaseSineInOut::ease(float t) const {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return -0.5f * (std::cos(3.14159265358979f * t) - 1);
}

}  // namespace engine
