// MoveTo: moves the node to a point over the duration.
// Depends on: MoveBy. Usage: coin->runAction(MoveTo::create(0.2f, cellCentre));
#pragma once

#include "engine/core/MoveBy.h"

namespace engine {

class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float seconds, const Vec2& position);
  void startWithTarget(Node* target) override;

 private:
  MoveTo(float seconds, const Vec2& position) : MoveBy(seconds, Vec2()), end_(position) {}
  Vec2 end_;
};

}  // namespace engine
