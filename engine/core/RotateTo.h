// RotateTo: turns the node to an angle over the duration.
// Depends on: RotateBy. Usage: node->runAction(RotateTo::create(0.5f, 90));
#pragma once

#include "engine/core/RotateBy.h"

namespace engine {

class RotateTo : public RotateBy {
 public:
  static RotateTo* create(float seconds, float degrees);
  void startWithTarget(Node* target) override;

 private:
  RotateTo(float seconds, float degrees) : RotateBy(seconds, 0), end_(degrees) {}
  float end_;
};

}  // namespace engine
