// Action bases and the time-taking actions.
#include "engine/core/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DelayTime.h"
#include "engine/core/FadeIn.h"
#include "engine/core/FadeOut.h"
#include "engine/core/FadeTo.h"
#include "engine/core/MoveBy.h"
#include "engine/core/MoveTo.h"
#include "engine/core/Node.h"
#include "engine/core/Repeat.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/RotateBy.h"
#include "engine/core/RotateTo.h"
#include "engine/core/ScaleBy.h"
#include "engine/core/ScaleTo.h"
#include "engine/core/Sequence.h"
#include "engine/core/Spawn.h"
#include "engine/core/TintTo.h"

namespace engine {

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
}

// Leaves elapsed_ and finished_ as they were, so a parent can still ask a stopped child whether it
// is done, as Spawn does.
void Action::stop() { target_ = nullptr; }

// Resets the progress, so one object can be started again for each round of a Repeat or
// RepeatForever.
void FiniteTimeAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  finished_ = false;
}

namespace {
// Passes the new object to autorelease(), so whoever wants to keep it must retain it, as keep()
// and the repeating actions do.
template <typename T>
T* ready(T* a) {
  a->autorelease();
  return a;
}
float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Rounds, then clamps: 0 to 255 at t 0.5 gives 127.5, so 128; at t 1.1 it gives 280.5, held at
// 255. Converting an out-of-range float to a byte would be undefined.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
  float v = std::round(lerp(a, b, t));
  return static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, v)));
}
}  // namespace

// --- ActionInterval -------------------------------------------------------------------------

void ActionInterval::advance(Ticks ticks) {
  if (finished_ || !target_) return;
  // Compares with the time left instead of adding first, so a huge step can't overflow: at 90 of
  // 100 ticks, a step of 50 ends at 100.
  elapsed_ = ticks >= duration_ - elapsed_ ? duration_ : elapsed_ + ticks;
  // A zero-length action goes straight to t 1 rather than dividing 0 by 0.
  float t = duration_ == 0 ? 1.0f : static_cast<float>(static_cast<double>(elapsed_) / duration_);
  // Set before update(), so a restart made from inside update() isn't marked finished afterwards.
  if (elapsed_ >= duration_) finished_ = true;
  update(t);
}

Ticks ActionInterval::ticksToNextEvent() const {
  return finished_ ? kNoDeadline : duration_ - elapsed_;
}

// Turns progress into a forward step: at tick 50 of 200, t 0.5 means tick 100 and advances by 50.
// A t at or behind the present tick does nothing, so a falling t doesn't rewind.
void ActionInterval::advanceToProgress(float t) {
  Ticks to = static_cast<Ticks>(static_cast<double>(duration_) * std::min(1.0f, std::max(0.0f, t)));
  if (to > elapsed_) advance(to - elapsed_);
}

DelayTime* DelayTime::create(float s) { return ready(new DelayTime(s)); }

MoveBy* MoveBy::create(float s, const Vec2& d) { return ready(new MoveBy(s, d)); }
void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}
// Works from the stored start, not the present position, so many small steps add up no error, but
// a position set elsewhere meanwhile is overwritten.
void MoveBy::update(float t) {
  if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float s, const Vec2& p) { return ready(new MoveTo(s, p)); }
// MoveBy must record start_ first. The delta is worked out anew on each start, so MoveBy::update()
// arrives at end_ from wherever the node stands: from x 100 to 140 it is 40.
void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  delta_ = end_ - start_;
}

ScaleTo* ScaleTo::create(float s, float scale) { return ready(new ScaleTo(s, scale, scale)); }
ScaleTo* ScaleTo::create(float s, float sx, float sy) { return ready(new ScaleTo(s, sx, sy)); }
void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
  if (!target_) return;
  target_->setScaleX(lerp(startX_, endX_, t));
  target_->setScaleY(lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float s, float f) { return ready(new ScaleBy(s, f, f)); }
ScaleBy* ScaleBy::create(float s, float fx, float fy) { return ready(new ScaleBy(s, fx, fy)); }
// The end depends on the scale at the start, so repeats compound: factor 2 takes a scale of 1 to
// 2, then 4.
void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  endX_ = startX_ * fx_;
  endY_ = startY_ * fy_;
}

RotateBy* RotateBy::create(float s, float d) { return ready(new RotateBy(s, d)); }
void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}
void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::create(float s, float d) { return ready(new RotateTo(s, d)); }
// The turn is the plain difference, not the shorter way round: from 350 to 10 it is -340.
void RotateTo::startWithTarget(Node* target) {
  RotateBy::startWithTarget(target);
  delta_ = end_ - start_;
}

FadeTo* FadeTo::create(float s, uint8_t o) { return ready(new FadeTo(s, o)); }
void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}
void FadeTo::update(float t) {
  if (target_) target_->setOpacity(lerpByte(start_, end_, t));
}
FadeIn* FadeIn::create(float s) { return ready(new FadeIn(s, 255)); }
FadeOut* FadeOut::create(float s) { return ready(new FadeOut(s, 0)); }

TintTo* TintTo::create(float s, uint8_t r, uint8_t g, uint8_t b) {
  return ready(new TintTo(s, Color3B(r, g, b)));
}
void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getColor();
}
void TintTo::update(float t) {
  if (!target_) return;
  target_->setColor(Color3B(lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t),
                            lerpByte(start_.b, end_.b, t)));
}

// --- Sequence -------------------------------------------------------------------------------

namespace {
// Drops null entries and retains the rest, which the owner's destructor releases. An action listed
// twice is retained and released twice.
template <typename List>
std::vector<FiniteTimeAction*> keep(const List& in) {
  std::vector<FiniteTimeAction*> out;
  out.reserve(in.size());
  for (FiniteTimeAction* a : in)
    if (a) {
      a->retain();
      out.push_back(a);
    }
  return out;
}
}  // namespace

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(0), actions_(keep(actions)) {
  for (FiniteTimeAction* a : actions_) duration_ = addTicks(duration_, a->getDurationTicks());
}
Sequence::Sequence(std::initializer_list<FiniteTimeAction*> actions)
    : ActionInterval(0), actions_(keep(actions)) {
  for (FiniteTimeAction* a : actions_) duration_ = addTicks(duration_, a->getDurationTicks());
}
Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> a) {
  return ready(new Sequence(a));
}
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& a) {
  return ready(new Sequence(a));
}
Sequence* Sequence::createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b) {
  return ready(new Sequence(std::vector<FiniteTimeAction*>{a, b}));
}
Sequence::~Sequence() {
  for (FiniteTimeAction* a : actions_) a->release();
}

// Starts the first child only; each later one starts when its turn comes, so it records the node
// as its predecessor left it.
void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

// The current child may have no target, having just been stopped on finishing, and is then not
// stopped again.
void Sequence::stop() {
  if (current_ < actions_.size() && actions_[current_]->getTarget()) actions_[current_]->stop();
  ActionInterval::stop();
}

// Spends the step across children: with children of 30 and 50 ticks, a step of 40 finishes the
// first and puts 10 into the second. The loop goes on with nothing left, so zero-length children
// run in the same step as the end of the one before.
void Sequence::advance(Ticks ticks) {
  if (finished_ || !target_) return;
  Ticks left = ticks;
  while (current_ < actions_.size()) {
    FiniteTimeAction* a = actions_[current_];
    Ticks take = std::min(left, a->remainingTicks());
    a->advance(take);
    left -= take;
    elapsed_ += take;
    if (!target_) return;  // stopped from inside the child
    if (!a->isDone()) return;
    a->stop();
    if (++current_ < actions_.size()) actions_[current_]->startWithTarget(target_);
  }
  finished_ = true;
}

Ticks Sequence::ticksToNextEvent() const {
  if (finished_) return kNoDeadline;
  // An empty sequence that hasn't been advanced yet is due at once; its first advance() marks it
  // finished.
  if (current_ >= actions_.size()) return 0;
  return actions_[current_]->ticksToNextEvent();
}

bool Sequence::waitsForNextEvent() const {
  return !finished_ && current_ < actions_.size() && actions_[current_]->waitsForNextEvent();
}

// advance() is overridden here and doesn't call update(), so this serves a caller that drives the
// sequence by progress.
void Sequence::update(float t) { advanceToProgress(t); }

// --- Spawn ----------------------------------------------------------------------------------

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(0), actions_(keep(actions)) {
  // The longest child sets the length; an empty spawn has length 0 and finishes on its first
  // advance.
  for (FiniteTimeAction* a : actions_) duration_ = std::max(duration_, a->getDurationTicks());
}
Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> a) {
  return ready(new Spawn(std::vector<FiniteTimeAction*>(a)));
}
Spawn::~Spawn() {
  for (FiniteTimeAction* a : actions_) a->release();
}
// All children record their start before any of them moves the node. Two that set the same
// property don't add up: the later in the list overwrites the earlier.
void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}
void Spawn::stop() {
  for (FiniteTimeAction* a : actions_)
    if (a->getTarget()) a->stop();
  ActionInterval::stop();
}
void Spawn::advance(Ticks ticks) {
  if (finished_ || !target_) return;
  elapsed_ = ticks >= duration_ - elapsed_ ? duration_ : elapsed_ + ticks;
  for (FiniteTimeAction* a : actions_) {
    if (a->isDone()) continue;
    // Each child gets the whole step, cut to what it has left: a step of 40 gives 30 to a 30-tick
    // child and 40 to a 50-tick one.
    a->advance(std::min(ticks, a->remainingTicks()));
    // The child's update may have stopped this spawn; the other children are then stopped too and
    // must not be advanced.
    if (!target_) return;
    if (a->isDone()) a->stop();
  }
  if (elapsed_ >= duration_) finished_ = true;
}
// The nearest event of an unfinished child: with 30 and 50 ticks it is 30 at first, then 20 once
// the short one is done.
Ticks Spawn::ticksToNextEvent() const {
  if (finished_) return kNoDeadline;
  Ticks best = duration_ - elapsed_;
  for (FiniteTimeAction* a : actions_)
    if (!a->isDone()) best = std::min(best, a->ticksToNextEvent());
  return best;
}
// One unfinished child that doesn't wait is enough for false; finished children have no say.
bool Spawn::waitsForNextEvent() const {
  if (finished_) return false;
  for (FiniteTimeAction* a : actions_)
    if (!a->isDone() && !a->waitsForNextEvent()) return false;
  return true;
}
void Spawn::update(float t) { advanceToProgress(t); }

// --- Repeat ---------------------------------------------------------------------------------

Repeat::Repeat(FiniteTimeAction* a, unsigned times) : ActionInterval(0), inner_(a), times_(times) {
  inner_->retain();
  duration_ = mulTicks(inner_->getDurationTicks(), times_);
}
Repeat* Repeat::create(FiniteTimeAction* a, unsigned times) {
  // The constructor uses the action at once, so null is turned away here and the caller gets null
  // back.
  return a ? ready(new Repeat(a, times)) : nullptr;
}
Repeat::~Repeat() { inner_->release(); }
void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  count_ = 0;
  // With zero times the inner action isn't started at all, and the first advance() just marks the
  // repeat finished.
  if (times_ > 0) inner_->startWithTarget(target);
}
void Repeat::stop() {
  if (inner_->getTarget()) inner_->stop();
  ActionInterval::stop();
}
// Carries the rest of a step into the next rounds: three rounds of 100 ticks given 250 complete
// two and stand 50 into the third. A zero-length inner action runs all its rounds in one step.
void Repeat::advance(Ticks ticks) {
  if (finished_ || !target_) return;
  Ticks left = ticks;
  while (count_ < times_) {
    Ticks take = std::min(left, inner_->remainingTicks());
    inner_->advance(take);
    left -= take;
    elapsed_ += take;
    if (!target_) return;
    if (!inner_->isDone()) return;
    inner_->stop();
    if (++count_ < times_) inner_->startWithTarget(target_);
  }
  finished_ = true;
}
Ticks Repeat::ticksToNextEvent() const {
  if (finished_) return kNoDeadline;
  if (count_ >= times_) return 0;
  return inner_->ticksToNextEvent();
}
bool Repeat::waitsForNextEvent() const {
  return !finished_ && count_ < times_ && inner_->waitsForNextEvent();
}
void Repeat::update(float t) { advanceToProgress(t); }

// --- RepeatForever --------------------------------------------------------------------------

RepeatForever::RepeatForever(FiniteTimeAction* a) : inner_(a) { inner_->retain(); }
RepeatForever* RepeatForever::create(FiniteTimeAction* a) {
  return a ? ready(new RepeatForever(a)) : nullptr;
}
RepeatForever::~RepeatForever() { inner_->release(); }
void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}
void RepeatForever::stop() {
  if (inner_->getTarget()) inner_->stop();
  Action::stop();
}
void RepeatForever::advance(Ticks ticks) {
  if (!target_) return;
  if (inner_->getDurationTicks() == 0) {
    // Nothing to wait for: one round per step rather than an endless loop.
    inner_->advance(0);
    if (!target_) return;
    inner_->stop();
    inner_->startWithTarget(target_);
    return;
  }
  Ticks left = ticks;
  // Time left over flows into the new round, so the rhythm doesn't drift: at 90 of 100 ticks, a
  // step of 50 ends 40 into the next round.
  for (;;) {
    Ticks take = std::min(left, inner_->remainingTicks());
    inner_->advance(take);
    left -= take;
    if (!target_) return;
    if (!inner_->isDone()) return;
    inner_->stop();
    inner_->startWithTarget(target_);
    // When the step ends exactly with a round, the next is started but first advanced in the
    // following step.
    if (left == 0) return;
  }
}
bool RepeatForever::waitsForNextEvent() const {
  // A zero-length inner action does a round on every step, so it can't be said to wait.
  return inner_->getDurationTicks() != 0 && inner_->waitsForNextEvent();
}
Ticks RepeatForever::ticksToNextEvent() const {
  // Its rounds follow the steps, not the clock, so it names no deadline; answering 0 would make it
  // due again immediately, however often it ran.
  if (inner_->getDurationTicks() == 0) return kNoDeadline;
  return inner_->ticksToNextEvent();
}

}  // namespace engine
