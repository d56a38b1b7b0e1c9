// TintTo: changes the node's tint to a colour over the duration.
// Depends on: ActionInterval, Node. Usage: node->runAction(TintTo::create(0.3f, 255, 0, 0));
#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Color3B.h"

namespace engine {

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

}  // namespace engine
