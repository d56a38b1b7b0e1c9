// ScaleTo: scales the node to a factor (x and y apart) over the duration.
// Depends on: ActionInterval, Node. Usage: node->runAction(ScaleTo::create(0.3f, 1.2f));
#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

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

}  // namespace engine
