// Sequence: children one after another. Null entries are skipped.
// Depends on: ActionInterval. Usage: Sequence::create({DelayTime::create(1), CallFunc::create(f)})
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/ActionInterval.h"

namespace engine {

// Declares an interval action over a list of finite-time actions, kept in actions_ with an index,
// current_, that starts at the first child, and overrides both the tick-based calls and
// update(float), so that either way of driving it has to agree on the current child.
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
  bool waitsForNextEvent() const override;
  void update(float t) override;

 private:
  // Both constructors are private, so callers can obtain a sequence only through the create
  // functions.
  explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
  explicit Sequence(std::initializer_list<FiniteTimeAction*> actions);
  std::vector<FiniteTimeAction*> actions_;
  size_t current_ = 0;
};

}  // namespace engine
