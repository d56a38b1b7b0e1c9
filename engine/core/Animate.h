// Animate: shows an animation's frames on a sprite, each for its delay, changing frame at the
// exact virtual time of each step.
// Depends on: ActionInterval, Animation, Sprite. Usage: dice->runAction(Animate::create(anim));
#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation);
  ~Animate() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Ticks ticksToNextEvent() const override;
  // The frame shown changes only at a step's boundary.
  bool waitsForNextEvent() const override { return shown_ >= 0; }
  Animation* getAnimation() const { return animation_; }

 private:
  Animate(Animation* animation, Ticks frameTicks, size_t steps);
  void showStep(size_t step);
  Animation* animation_;
  Ticks frameTicks_;
  size_t steps_;
  long shown_ = -1;
  SpriteFrame* original_ = nullptr;
  Sprite* sprite_ = nullptr;  // the target, when it is a sprite
};

}  // namespace engine
