// Animation: a list of sprite frames shown for the same time each, optionally looped.
// Depends on: Ref, SpriteFrame. Usage: auto* a = Animation::createWithSpriteFrames(frames, 0.1f);
#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class SpriteFrame;

class Animation : public Ref {
 public:
  static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                           float delayPerUnit, unsigned loops = 1);
  ~Animation() override;
  const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
  float getDelayPerUnit() const { return delay_; }
  void setDelayPerUnit(float d) { delay_ = d; }
  unsigned getLoops() const { return loops_; }
  void setLoops(unsigned loops) { loops_ = loops; }
  float getDuration() const {
    return delay_ * static_cast<float>(frames_.size()) * static_cast<float>(loops_);
  }
  // Whether Animate puts the sprite's first frame back when it ends.
  void setRestoreOriginalFrame(bool on) { restore_ = on; }
  bool getRestoreOriginalFrame() const { return restore_; }

 private:
  Animation() = default;
  std::vector<SpriteFrame*> frames_;
  float delay_ = 0;
  unsigned loops_ = 1;
  bool restore_ = false;
};

}  // namespace engine
