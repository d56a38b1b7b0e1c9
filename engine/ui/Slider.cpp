// Slider: see Slider.h.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"

namespace engine {

Slider* Slider::create() {
  auto* slider = new Slider();
  if (!slider->init()) {
    delete slider;
    return nullptr;
  }
  slider->autorelease();
  return slider;
}

Slider* Slider::create(const std::string& bar, const std::string& thumb,
                       const std::string& progress) {
  Slider* slider = create();
  if (!slider) return nullptr;
  slider->loadBarTexture(bar);
  // One picture serves all three thumb states here; loadSlidBallTextures can set different ones
  // later.
  slider->loadSlidBallTextures(thumb, thumb, thumb);
  if (!progress.empty()) slider->loadProgressBarTexture(progress);
  return slider;
}

bool Slider::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

namespace {
// Replaces a child sprite with one from the file, keeping its z-order; a missing file keeps
// the old picture.
Sprite* swapSprite(Node* parent, Sprite* old, const std::string& file, int z) {
  if (file.empty()) return old;
  // The new sprite is made before the old one is removed, so a failed load changes nothing.
  // Removal may free the old sprite, so callers must store the returned pointer.
  Sprite* fresh = Sprite::create(file);
  if (!fresh) return old;
  if (old) old->removeFromParent();
  parent->addChild(fresh, z);
  return fresh;
}
}  // namespace

void Slider::loadBarTexture(const std::string& file) {
  bar_ = swapSprite(this, bar_, file, 0);
  layout();
}

void Slider::loadProgressBarTexture(const std::string& file) {
  progress_ = swapSprite(this, progress_, file, 1);
  // Anchored at its left edge, the picture shrinks and grows from the right as the percent
  // changes. A fresh sprite needs this set again.
  if (progress_) progress_->setAnchorPoint(Vec2(0, 0.5f));
  layout();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled) {
  thumbFiles_[0] = normal;
  thumbFiles_[1] = pressed.empty() ? normal : pressed;
  thumbFiles_[2] = disabled.empty() ? normal : disabled;
  showThumb(isEnabled() ? 0 : 2);
}

void Slider::showThumb(int state) {
  const std::string& file = thumbFiles_[state];
  if (file.empty()) return;
  if (thumb_) {
    // An existing thumb only changes its picture; the first one is created at z 2, above the bar
    // at 0 and the progress at 1.
    thumb_->setTexture(file);
  } else {
    thumb_ = swapSprite(this, nullptr, file, 2);
  }
  layout();
}

void Slider::setEnabled(bool enabled) {
  Widget::setEnabled(enabled);
  showThumb(enabled ? 0 : 2);
}

// Setting the percent from code does not call the listener; only followTouch does.
void Slider::setPercent(int percent) {
  percent_ = std::clamp(percent, 0, 100);
  layout();
}

// Once a bar exists, its size becomes the slider's size on every layout, replacing one set from
// outside. Whatever changes the percent or a picture must end here to keep the parts aligned.
void Slider::layout() {
  if (bar_) {
    const Size barSize = bar_->getContentSize();
    setContentSize(barSize);
    bar_->setPosition(barSize.width / 2, barSize.height / 2);
  }
  const Size size = getContentSize();
  const float x = size.width * static_cast<float>(percent_) / 100.0f;
  if (progress_) {
    // The progress picture shows its left part up to the thumb, at the picture's own scale.
    Texture2D* texture = progress_->getTexture();
    if (texture) {
      const float full = static_cast<float>(texture->getWidth());
      const float h = static_cast<float>(texture->getHeight());
      // With a texture 100 wide on a bar 200 wide, 75 percent shows 75 texture pixels at scale 2,
      // which ends at 150, right where the thumb stands.
      const float shown = std::min(full, full * static_cast<float>(percent_) / 100.0f);
      progress_->setTextureRect(Rect(0, 0, shown, h));
      progress_->setScaleX(full > 0 ? size.width / full : 1.0f);
    }
    progress_->setPosition(0, size.height / 2);
  }
  if (thumb_) thumb_->setPosition(x, size.height / 2);
}

bool Slider::hitTest(const Vec2& worldPoint) const {
  // The thumb may stand taller than the bar; a touch on any part of it counts.
  const Vec2 local = convertToNodeSpace(worldPoint);
  const Size size = getContentSize();
  float halfThumbH = 0, halfThumbW = 0;
  if (thumb_) {
    halfThumbW = thumb_->getContentSize().width / 2;
    halfThumbH = thumb_->getContentSize().height / 2;
  }
  // For a bar 20 high and a thumb 60 high, touches count from y -20 to 40. Sideways, half a thumb
  // is added at each end so it can be grabbed at 0 and 100.
  const float bottom = std::min(0.0f, size.height / 2 - halfThumbH);
  const float top = std::max(size.height, size.height / 2 + halfThumbH);
  return local.x >= -halfThumbW && local.x <= size.width + halfThumbW && local.y >= bottom &&
         local.y <= top;
}

void Slider::followTouch(const Vec2& localPoint) {
  const float width = getContentSize().width;
  if (width <= 0) return;
  const int before = percent_;
  const float fraction = localPoint.x / width;
  // Fractions round down, so 0.759 gives 75, and 100 needs a touch at or past the right end.
  setPercent(static_cast<int>(std::floor(std::clamp(fraction, 0.0f, 1.0f) * 100.0f)));
  // The listener runs after the new percent is stored and laid out, and not for moves that stay
  // within the same percent.
  if (percent_ != before && percentChanged_) percentChanged_(this);
}

void Slider::onPressed(const Vec2& localPoint) {
  showThumb(1);
  followTouch(localPoint);
}

void Slider::onDragged(const Vec2& localPoint) { followTouch(localPoint); }

void Slider::onReleased(const Vec2& localPoint) {
  followTouch(localPoint);
  // The enabled state is read after the listener may have run, so a slider it disabled ends up
  // with the disabled thumb.
  showThumb(isEnabled() ? 0 : 2);
}

// A cancelled touch keeps the percent it had reached; only the thumb picture goes back.
void Slider::onCancelled() { showThumb(isEnabled() ? 0 : 2); }

}  // namespace engine
