// The actions that take time: delay, move, scale, rotate, fade, tint, and the composites
// sequence, spawn, repeat and repeat-forever. A composite hands time to its children in order
// and stops at once when its node is stopped in the middle (a remove-self, a replaced scene).
// Depends on: Action, Node. Usage: Sequence::create({DelayTime::create(1), CallFunc::create(f)});
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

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
};

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float seconds);
  void update(float) override {}

 protected:
  using ActionInterval::ActionInterval;
};

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float seconds, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  MoveBy(float seconds, const Vec2& delta) : ActionInterval(seconds), delta_(delta) {}
  Vec2 delta_;
  Vec2 start_;
};

class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float seconds, const Vec2& position);
  void startWithTarget(Node* target) override;

 private:
  MoveTo(float seconds, const Vec2& position) : MoveBy(seconds, Vec2()), end_(position) {}
  Vec2 end_;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float seconds, float scale);
  static ScaleTo* create(float seconds, float sx, float sy);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  ScaleTo(float seconds, float sx, float sy) : ActionInterval(seconds), endX_(sx), endY_(sy) {}
  float endX_, endY_;
  float startX_ = 1, startY_ = 1;
};

class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float seconds, float factor);
  static ScaleBy* create(float seconds, float fx, float fy);
  void startWithTarget(Node* target) override;

 private:
  ScaleBy(float seconds, float fx, float fy) : ScaleTo(seconds, fx, fy), fx_(fx), fy_(fy) {}
  float fx_, fy_;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float seconds, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  RotateBy(float seconds, float degrees) : ActionInterval(seconds), delta_(degrees) {}
  float delta_;
  float start_ = 0;
};

class RotateTo : public RotateBy {
 public:
  static RotateTo* create(float seconds, float degrees);
  void startWithTarget(Node* target) override;

 private:
  RotateTo(float seconds, float degrees) : RotateBy(seconds, 0), end_(degrees) {}
  float end_;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float seconds, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  FadeTo(float seconds, uint8_t opacity) : ActionInterval(seconds), end_(opacity) {}
  uint8_t end_;
  uint8_t start_ = 255;
};

// Fades from the current opacity to fully opaque.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float seconds);

 private:
  using FadeTo::FadeTo;
};

// Fades from the current opacity to fully transparent.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float seconds);

 private:
  using FadeTo::FadeTo;
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float seconds, uint8_t r, uint8_t g, uint8_t b);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  TintTo(float seconds, Color3B c) : ActionInterval(seconds), end_(c) {}
  Color3B end_;
  Color3B start_;
};

// Children one after another. Null entries are skipped.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  static Sequence* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b);
  ~Sequence() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void advance(Ticks ticks) override;
  Ticks ticksToNextEvent() const override;
  void update(float t) override;

 private:
  explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
  std::vector<FiniteTimeAction*> actions_;
  size_t current_ = 0;
};

// Children side by side; ends with the longest.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  ~Spawn() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void advance(Ticks ticks) override;
  Ticks ticksToNextEvent() const override;
  void update(float t) override;

 private:
  explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
  std::vector<FiniteTimeAction*> actions_;
};

// Runs the inner action `times` times in all.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  ~Repeat() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void advance(Ticks ticks) override;
  Ticks ticksToNextEvent() const override;
  void update(float t) override;

 private:
  Repeat(FiniteTimeAction* action, unsigned times);
  FiniteTimeAction* inner_;
  unsigned times_;
  unsigned count_ = 0;
};

// Runs the inner action again and again until stopped. An inner action that takes no time runs
// once per frame.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(FiniteTimeAction* action);
  ~RepeatForever() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return false; }
  void advance(Ticks ticks) override;
  Ticks ticksToNextEvent() const override;
  FiniteTimeAction* getInnerAction() const { return inner_; }

 private:
  explicit RepeatForever(FiniteTimeAction* action);
  FiniteTimeAction* inner_;
};

}  // namespace engine
