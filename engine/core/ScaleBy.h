// ScaleBy: multiplies the node's scale over the duration.
// Depends on: ScaleTo. Usage: node->runAction(ScaleBy::create(0.3f, 2.0f));
#pragma once

#include "engine/core/ScaleTo.h"

namespace engine {

class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float seconds, float factor);
  static ScaleBy* create(float seconds, float fx, float fy);
  void startWithTarget(Node* target) override;

 private:
  ScaleBy(float seconds, float fx, float fy) : ScaleTo(seconds, fx, fy), fx_(fx), fy_(fy) {}
  float fx_, fy_;
};

}  // namespace engine
