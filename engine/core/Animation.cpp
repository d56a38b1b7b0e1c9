// Frame animations and the action that plays them.
#include "engine/core/Animation.h"

#include <algorithm>

#include "engine/core/Animate.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrame.h"

namespace engine {

// Builds frame lists that hold a reference to each frame, and plays one on a sprite by counting
// whole delays in integer ticks. Creating the action fixes its step count and tick delay, so later
// changes to the animation's delay or loops don't reach it. Starting saves the sprite's current
// frame, updates pick a step from the elapsed ticks, and stopping may put the saved frame back.
Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                             unsigned loops) {
  Animation* a = new Animation();
  a->frames_.reserve(frames.size());
  for (SpriteFrame* f : frames)
    if (f) {
      f->retain();
      a->frames_.push_back(f);
    }
  a->delay_ = delay;
  a->loops_ = loops;
  a->autorelease();
  return a;
}

Animation::~Animation() {
  for (SpriteFrame* f : frames_) f->release();
}

Animate::Animate(Animation* animation, Ticks frameTicks, size_t steps)
    : ActionInterval(0), animation_(animation), frameTicks_(frameTicks), steps_(steps) {
  animation_->retain();
  // Built from whole frame ticks, so the action ends exactly on a step boundary.
  duration_ = mulTicks(frameTicks_, steps_);
}

Animate* Animate::create(Animation* animation) {
  if (!animation) return nullptr;
  size_t steps = animation->getFrames().size() * animation->getLoops();
  Animate* a = new Animate(animation, toTicks(animation->getDelayPerUnit()), steps);
  a->autorelease();
  return a;
}

Animate::~Animate() {
  if (original_) original_->release();
  animation_->release();
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  shown_ = -1;
  if (original_) original_->release();
  original_ = nullptr;
  sprite_ = dynamic_cast<Sprite*>(target);
  if (Sprite* s = sprite_) {
    original_ = s->getSpriteFrame();
    if (original_) original_->retain();
  }
}

void Animate::showStep(size_t step) {
  const auto& frames = animation_->getFrames();
  Sprite* s = target_ ? sprite_ : nullptr;
  if (!s || frames.empty()) return;
  // Wraps the step for loops: with 3 frames and 2 loops, step 4 shows frame 1.
  s->setSpriteFrame(frames[step % frames.size()]);
}

void Animate::update(float) {
  if (!target_ || steps_ == 0) return;
  // With no delay the last step shows at once. Otherwise the cap matters at the very end, where
  // elapsed_ / frameTicks_ equals steps_.
  size_t step = frameTicks_ == 0 ? steps_ - 1
                                 : static_cast<size_t>(std::min<Ticks>(
                                       elapsed_ / frameTicks_, static_cast<Ticks>(steps_ - 1)));
  if (static_cast<long>(step) != shown_) {
    shown_ = static_cast<long>(step);
    showStep(step);
  }
}

void Animate::stop() {
  if (animation_->getRestoreOriginalFrame() && original_ && target_ && sprite_)
    sprite_->setSpriteFrame(original_);
  ActionInterval::stop();
}

Ticks Animate::ticksToNextEvent() const {
  if (finished_) return kNoDeadline;
  if (shown_ < 0 || frameTicks_ == 0) return 0;
  // With 100 ticks a frame and 250 elapsed, the next change is at 300, so 50 ticks remain.
  Ticks nextChange = (elapsed_ / frameTicks_ + 1) * frameTicks_;
  return std::min(nextChange, duration_) - elapsed_;
}

}  // namespace engine
