// Spawn: children side by side; ends with the longest.
// Depends on: ActionInterval. Usage: Spawn::create({MoveTo::create(1, p), FadeIn::create(1)})
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/ActionInterval.h"

namespace engine {

class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  ~Spawn() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void advance(Ticks ticks) override;
  Ticks ticksToNextEvent() const override;
  bool waitsForNextEvent() const override;
  void update(float t) override;

 private:
  explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
  std::vector<FiniteTimeAction*> actions_;
};

}  // namespace engine
