// FadeTo: fades the node from its opacity to another over the duration.
// Depends on: ActionInterval, Node. Usage: node->runAction(FadeTo::create(0.2f, 128));
#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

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

}  // namespace engine
